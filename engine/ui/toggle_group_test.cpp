/*
 * Checks that two toggles in one group exclude each other, and that the last one on can go off
 * only when the group allows it. The fixture joins both to the group and records each change they
 * announce, with the toggle's number, in a single list. That shared list lets a test compare the
 * order of events across toggles.
 */
#include "engine/ui/toggle_group.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/toggle.h"

namespace Smeltry {
namespace {

class ToggleGroupTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        group = Trellin::Create("Group")->AddComponent<ToggleGroup>();
        for (int i = 0; i < 2; ++i) {
            Toggle* toggle = Trellin::Create("Toggle", group->GetTransform())->AddComponent<Toggle>();
            toggle->SetGroup(group);
            toggles.push_back(toggle);
            subscriptions.push_back(toggle->onValueChanged.Add([this, i](bool on) {
                heard.push_back({i, on});
            }));
        }
    }

    struct Change {
        int toggle;
        bool on;
        bool operator==(const Change&) const = default;
    };
    ToggleGroup* group = nullptr;
    std::vector<Toggle*> toggles;
    std::vector<Subscription> subscriptions;
    std::vector<Change> heard;
};

TEST_F(ToggleGroupTest, OneTurningOnTurnsTheOtherOffFirst) {
    toggles[0]->SetIsOn(true);
    toggles[1]->SetIsOn(true);
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // Toggle 1 raises its own event last, after the group has turned toggle 0 off, so {0, false}
    // comes before {1, true}.
    EXPECT_EQ(heard, (std::vector<Change>{{0, true}, {0, false}, {1, true}}));
    EXPECT_TRUE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, TheLastToggleOnStaysOnUnlessSwitchOffIsAllowed) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        group->SetAllowSwitchOff(allowed);
        toggles[0]->SetIsOn(true);
        toggles[0]->SetIsOn(false);
        EXPECT_EQ(toggles[0]->isOn(), !allowed);
        EXPECT_EQ(group->AnyTogglesOn(), !allowed);
        // Another turning on still turns it off.
        toggles[1]->SetIsOn(true);
        EXPECT_FALSE(toggles[0]->isOn());
        // Switch-off is allowed for the cleanup in both passes; otherwise toggle 1 would stay on
        // and the next pass would not start with both off.
        group->SetAllowSwitchOff(true);
        toggles[1]->SetIsOn(false);
    }
}

}  // namespace
}  // namespace Smeltry
