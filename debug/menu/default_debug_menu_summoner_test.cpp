/*
 * Feeds scripted touches and keys to one summoner and counts its requests. The summoner and the
 * counter serve all cases in turn, so each case resets the counter first and ends with a frame
 * that lets its input go.
 */
#include "debug/menu/default_debug_menu_summoner.h"

#include <gtest/gtest.h>

#include "engine/object/time.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"

namespace VORN::DebugMenu {
namespace {

using DefaultDebugMenuSummonerTest = Smeltry::Testing::EngineFixture;

// Keys and touches come from an input script, as a run gets them: each case's input goes down in
// its first frame and is let go after it.
TEST_F(DefaultDebugMenuSummonerTest, SixTouchesSummonEveryFrameAndF7OnlyInTheFrameItGoesDown) {
    auto* summoner = Smeltry::Trellin::Create("Summoner")->AddComponent<DefaultDebugMenuSummoner>();
    int summons = 0;
    const auto heard = summoner->OnSummonRequested().Add([&summons] { ++summons; });
    struct Case {
        const char* name;
        const char* down;
        const char* up;
        int summons;
    };
    // The last value is the count over three held frames. Touches are compared as a state, so six
    // give 3, and by equality, so seven give 0; a key counts only as it goes down, so F7 gives 1.
    const Case cases[] = {
        {"six touches held", R"("type": "touches", "value": 6)", R"("type": "touches", "value": 0)", 3},
        {"five touches", R"("type": "touches", "value": 5)", R"("type": "touches", "value": 0)", 0},
        {"seven touches", R"("type": "touches", "value": 7)", R"("type": "touches", "value": 0)", 0},
        {"F7 held", R"("type": "key", "key": 288, "value": true)",
         R"("type": "key", "key": 288, "value": false)", 1},
        {"another key", R"("type": "key", "key": 287, "value": true)",
         R"("type": "key", "key": 287, "value": false)", 0},
    };
    for (const Case& c : cases) {
        summons = 0;
        // Scripts name absolute frames. At frame count 10 the input goes down in frame 11 and up
        // in frame 14: RunFrames(3) covers 11 to 13, and the single frame after the check plays
        // the release.
        const int first = Smeltry::Time::frameCount() + 1;
        const std::string script = "{\"events\": [{\"frame\": " + std::to_string(first) + ", " + c.down +
                                   "}, {\"frame\": " + std::to_string(first + 3) + ", " + c.up + "}]}";
        Smeltry::XRDeviceLayer::SetProvider(
            std::make_unique<Smeltry::InputScriptProvider>(Smeltry::InputScript::Parse(script, c.name)));
        RunFrames(3);
        EXPECT_EQ(summons, c.summons) << c.name;
        RunFrames(1);
    }
}

}  // namespace
}  // namespace VORN::DebugMenu
