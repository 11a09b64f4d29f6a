/*
 * Writes a small scene to the content root, loads it and reads the logged errors. The test never
 * calls the check itself, so the reports have to come from the loading. One object tree has no rig
 * and the other has one, which shows both that strays are named and that a properly placed part is
 * not.
 */
#include "combat/enemies/zombie_part.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/animation/animation_test_support.h"
#include "engine/scene/scene_manager.h"
#include "engine/testing/content_root_fixture.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

class ZombiePartTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // The scene text names its components by type, so the types must be registered before it
        // is loaded.
        Animation::Testing::RegisterGameTypes();
    }

    std::vector<std::string> ErrorsNaming(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& error : log.Errors()) {
            if (error.find(text) != std::string::npos) found.push_back(error);
        }
        return found;
    }
};

// The walker stays inactive, so neither its rig nor its parts wake: only the placement is judged.
TEST_F(ZombiePartTest, APartWithoutARigAboveItIsReportedWhenItsSceneLoads) {
    // Stray and StrayChild have no rig anywhere above them, while Legs sits below Walker's. The
    // same component type appears in both trees, so its placement alone decides.
    Write("Game/Scenes/Strays.smeltry", R"({"objects": [
        {"name": "Stray", "active": false, "components": [{"type": "ZombieSetDownStateOnEnable"}],
         "children": [{"name": "StrayChild", "components": [{"type": "ZombieSlowBehaviour"}]}]},
        {"name": "Walker", "active": false, "components": [{"type": "ZombieRig"}],
         "children": [{"name": "Legs", "components": [{"type": "ZombieSetDownStateOnEnable"}]}]}
    ]})");
    const Smeltry::Scene scene =
        Smeltry::SceneManager::LoadScene("Game/Scenes/Strays", Smeltry::LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());

    const std::vector<std::string> reported = ErrorsNaming("has no ZombieRig above it");
    // This stops the test at once if a report is missing, since both entries are indexed below.
    // The parent is expected before its child.
    ASSERT_EQ(reported.size(), 2u) << ::testing::PrintToString(log.Errors());
    EXPECT_NE(reported[0].find("ZombieSetDownStateOnEnable on Stray in the scene Strays"), std::string::npos)
        << reported[0];
    EXPECT_NE(reported[1].find("ZombieSlowBehaviour on StrayChild"), std::string::npos) << reported[1];
    EXPECT_TRUE(ErrorsNaming("Legs").empty()) << "the walker's own part has its rig";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Enemies
