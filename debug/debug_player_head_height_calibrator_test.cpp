/*
 * Runs the height calibrator against a real debug menu rig. One test goes through the broadcast
 * and the menu's rows to the object's new position; the other calls the handler twice and then
 * destroys the object to see the buttons go. The receiver list is static, so the fixture empties
 * it around each test.
 */
#include "debug/debug_player_head_height_calibrator.h"

#include <gtest/gtest.h>

#include "debug/menu/debug_menu_test_support.h"
#include "engine/object/exceptions.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Debug {
namespace {

class DebugPlayerHeadHeightCalibratorTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Must come before the calibrator is created, because its Awake registers it in this list.
        Tarsk::Utils::SceneBroadcaster::PurgeAllReceivers();
        rig = VORN::DebugMenu::Testing::DebugMenuRig::Make();
        Smeltry::Trellin* parent = Smeltry::Trellin::Create("Rig");
        // A raised parent separates local from world height: 1.75 m chosen below means 2.75 m in
        // the world, and the test expects the local value.
        parent->GetTransform()->SetPosition({3.0f, 1.0f, 0.0f});
        calibrator = Smeltry::Trellin::Create("Head", parent->GetTransform())
                         ->AddComponent<DebugPlayerHeadHeightCalibrator>();
    }
    void TearDown() override {
        Tarsk::Utils::SceneBroadcaster::PurgeAllReceivers();
        EngineFixture::TearDown();
    }
    static void BroadcastSceneInitialized() {
        // Reaches the calibrator through its registration, so the first test fails as well if
        // Awake does not register it.
        Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Core::Loading::ISceneInitializedHandler>(
            [](Core::Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    }

    VORN::DebugMenu::Testing::DebugMenuRig rig;
    DebugPlayerHeadHeightCalibrator* calibrator = nullptr;
};

TEST_F(DebugPlayerHeadHeightCalibratorTest,
       TheSceneInitialisationOffersThirteenHeightsAndOneClosesTheMenuAtItsHeight) {
    BroadcastSceneInitialized();
    rig.menu->Show();
    ASSERT_TRUE(rig.Click("Calibrate Player Height \u25B6"));
    // The back row comes first, then the thirteen default heights in list order.
    const std::vector<std::string> heights{"\u2190 Back", "140cm", "145cm", "150cm", "155cm",
                                           "160cm",       "165cm", "170cm", "175cm", "180cm",
                                           "185cm",       "190cm", "195cm", "200cm"};
    EXPECT_EQ(rig.Rows(), heights);
    ASSERT_TRUE(rig.Click("175cm"));
    EXPECT_FALSE(rig.menu->IsShown());
    EXPECT_EQ(calibrator->GetTransform()->LocalPosition(), glm::vec3(0.0f, 1.75f, 0.0f));
}

TEST_F(DebugPlayerHeadHeightCalibratorTest,
       ASecondInitialisationFailsAtTheFirstButtonAndDestructionRemovesThem) {
    calibrator->HandleSceneInitialized();
    // The first height, 140cm, already has its button, so the second run throws before it adds
    // anything.
    EXPECT_THROW(calibrator->HandleSceneInitialized(), Smeltry::InvalidOperationException);
    // Runs OnDestroy at once. The folder path is gone afterwards because its last button has been
    // removed.
    Smeltry::Object::DestroyImmediate(calibrator->GetTrellin());
    EXPECT_FALSE(rig.actions->ButtonPathExists("Calibrate Player Height"));
}

}  // namespace
}  // namespace Grimhollow::Debug
