/*
 * Checks the movement settings without a debug menu, with one, and with one that appears after the
 * first use. The settings are static and outlive each test, so the fixture resets them on both
 * sides.
 */
#include "debug/player_movement_settings.h"

#include <gtest/gtest.h>

#include "debug/menu/debug_menu_test_support.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Debug {
namespace {

class PlayerMovementSettingsTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlayerMovementSettings::Reset();
    }
    void TearDown() override {
        // Lets go of the menu reference before the engine fixture is taken down.
        PlayerMovementSettings::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(PlayerMovementSettingsTest, WithoutADebugMenuTheFirstUseGivesTheDefaults) {
    EXPECT_FLOAT_EQ(PlayerMovementSettings::MovementSpeed(), 10.0f);
    EXPECT_FALSE(PlayerMovementSettings::BlindoutStartRotation());
}

TEST_F(PlayerMovementSettingsTest, TheMenuListsFiftySpeedsAndTheFlagAndAChoiceSetsTheValue) {
    const auto rig = VORN::DebugMenu::Testing::DebugMenuRig::Make();
    // This read also adds the buttons to the new menu; making the rig alone does not.
    EXPECT_FLOAT_EQ(PlayerMovementSettings::MovementSpeed(), 10.0f);
    rig.menu->Show();
    ASSERT_TRUE(rig.Click("PlayerMovementSettings \u25B6"));
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"\u2190 Back", "BlindoutStartRotation \u25B6",
                                                    "MovementSpeed \u25B6"}));
    ASSERT_TRUE(rig.Click("MovementSpeed \u25B6"));
    const auto rows = rig.Rows();
    // 50 speeds plus the back row at index 0, so rows[1] is the first speed and rows[50] the last.
    ASSERT_EQ(rows.size(), 51u);
    EXPECT_EQ(rows[1], "4");
    EXPECT_EQ(rows[2], "4.5");
    EXPECT_EQ(rows[50], "28.5");
    ASSERT_TRUE(rig.Click("12.5"));
    // Choosing a value leaves the menu open in the same folder, so the back row can be clicked
    // next.
    EXPECT_TRUE(rig.menu->IsShown());
    EXPECT_FLOAT_EQ(PlayerMovementSettings::MovementSpeed(), 12.5f);
    ASSERT_TRUE(rig.Click("\u2190 Back"));
    ASSERT_TRUE(rig.Click("BlindoutStartRotation \u25B6"));
    ASSERT_TRUE(rig.Click("True"));
    EXPECT_TRUE(PlayerMovementSettings::BlindoutStartRotation());
}

// Used once without a menu, the settings still offer their buttons on a later menu.
TEST_F(PlayerMovementSettingsTest, AMenuMadeAfterTheFirstUseGetsTheButtonsAtTheNextUse) {
    PlayerMovementSettings::SetMovementSpeed(6.0f);
    const auto rig = VORN::DebugMenu::Testing::DebugMenuRig::Make();
    // One call, two checks: it adds the buttons to the late menu and must still return 6, not the
    // default 10.
    EXPECT_FLOAT_EQ(PlayerMovementSettings::MovementSpeed(), 6.0f);
    EXPECT_TRUE(rig.actions->ButtonPathExists("PlayerMovementSettings/MovementSpeed/28.5"));
    EXPECT_TRUE(rig.actions->ButtonPathExists("PlayerMovementSettings/BlindoutStartRotation/False"));
}

}  // namespace
}  // namespace Grimhollow::Debug
