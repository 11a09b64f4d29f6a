/*
 * Drives the summoner with scripted key presses and checks when it summons, how its press count
 * runs and who holds the input. MakeSummoner builds a summoner and a debug rig, and PressAt turns
 * times in seconds into key events on exact frames and runs past the last of them. The summoner
 * disables itself in its first frame, so a test that needs the press window to run out must enable
 * it first.
 */
#include "debug/grimhollow_debug_menu_summoner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input/input_test_support.h"
#include "engine/input/key_state.h"
#include "engine/object/time.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Debug {
namespace {

// The summon action's key on the desktop keyboard's debug map.
constexpr int kSummonKey = Smeltry::KeyCode::BackQuote;

class GrimhollowDebugMenuSummonerTest : public Core::Input::Testing::InputFixture {
  protected:
    void SetUp() override {
        InputFixture::SetUp();
        MakeSummoner();
    }

    // The object stays inactive until its consumer and rig are wired up, so the summoner doesn't
    // start half connected. The two frames at the end let it switch itself off and begin
    // listening.
    void MakeSummoner() {
        summons = 0;
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Summoner");
        object->SetActive(false);
        summoner = object->AddComponent<GrimhollowDebugMenuSummoner>();
        auto* consumer = object->AddComponent<Core::Input::InputConsumer>();
        consumer->enableMapsOnEnable = false;
        summoner->summonerInputConsumer = consumer;
        debugRig = Smeltry::Trellin::Create("DebugRig");
        debugRig->SetActive(false);
        rigConsumer = debugRig->AddComponent<Core::Input::InputConsumer>();
        summoner->debugMenuPlayerRig = debugRig;
        summoner->debugMenuPlayerRigInputConsumer = rigConsumer;
        object->SetActive(true);
        summoner->Initialize().Forget(summoner);
        heard = summoner->OnSummonRequested().Add([this] { ++summons; });
        RunFrames(2);
    }

    // One press of the summon key at each of these seconds from now (each held for one frame).
    void PressAt(const std::vector<float>& seconds) {
        const int now = Smeltry::Time::frameCount();
        std::string events;
        for (float s : seconds) {
            // Seconds become frames at 72 a second, rounded, counted from the next frame: 0.4 s is
            // 28.8, so 29, and the key goes down at now + 30 and up at now + 31.
            const int frame = now + 1 + static_cast<int>(s * 72.0f + 0.5f);
            if (!events.empty()) events += ", ";
            events += R"({"frame": )" + std::to_string(frame) +
                      R"(, "type": "key", "key": 96, "value": true}, )" + R"({"frame": )" +
                      std::to_string(frame + 1) + R"(, "type": "key", "key": 96, "value": false})";
        }
        Script(events);
        // Runs just past the last release, so the count can be read before its window closes. For
        // 0.8 s the key goes up at now + 60 and this runs 61 frames. The list must not be empty,
        // and its latest time must come last.
        RunFrames(static_cast<int>(seconds.back() * 72.0f) + 4);
    }

    GrimhollowDebugMenuSummoner* summoner = nullptr;
    Smeltry::Trellin* debugRig = nullptr;
    Core::Input::InputConsumer* rigConsumer = nullptr;
    int summons = 0;
    Smeltry::Subscription heard;
};

TEST_F(GrimhollowDebugMenuSummonerTest, TheThirdPressWithinItsWindowSummonsWhileThePerFrameStepRuns) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<float> presses;
        int summons;
        int countAfter;
    };
    const Case cases[] = {
        {"three presses 0.4 s apart", true, {0.0f, 0.4f, 0.8f}, 1, 3},
        {"a pause of 0.6 s before the third", true, {0.0f, 0.4f, 1.0f}, 0, 1},
        {"two presses only", true, {0.0f, 0.3f}, 0, 2},
        {"five quick presses", true, {0.0f, 0.1f, 0.2f, 0.3f, 0.4f}, 1, 5},
        {"disabled: the window never runs out", false, {0.0f, 1.0f, 2.0f}, 1, 3},
    };
    for (const Case& c : cases) {
        // Replaces the summoner from SetUp or the previous case, so each case starts with a count
        // of 0 and a closed menu.
        Smeltry::Object::DestroyImmediate(summoner->GetTrellin());
        Smeltry::Object::DestroyImmediate(debugRig);
        MakeSummoner();
        summoner->SetEnabled(c.enabled);
        PressAt(c.presses);
        EXPECT_EQ(summons, c.summons) << c.name;
        EXPECT_EQ(summoner->IsDebugMenuOpen(), c.summons > 0) << c.name;
        EXPECT_EQ(summoner->ButtonPressCount(), c.countAfter) << c.name;
        // 40 frames at 72 a second are about 0.56 s, longer than the 0.5 s window. An enabled
        // summoner is back at 0 by then; a disabled one gets no Update and keeps its count.
        RunFrames(40);
        EXPECT_EQ(summoner->ButtonPressCount(), c.enabled ? 0 : c.countAfter) << c.name;
        // Ends the hold on the input that a summons took, so the next case starts without it.
        rigConsumer->SetExclusive(false);
    }
}

TEST_F(GrimhollowDebugMenuSummonerTest, ASummonsTakesAllInputForTheDebugRigUntilTheMenuHides) {
    summoner->SetEnabled(true);
    PressAt({0.0f, 0.2f, 0.4f});
    ASSERT_EQ(summons, 1);
    EXPECT_TRUE(debugRig->ActiveSelf());
    EXPECT_TRUE(rigConsumer->IsExclusive());

    // Open already: three more presses raise no second summons.
    PressAt({0.0f, 0.2f, 0.4f});
    EXPECT_EQ(summons, 1);

    summoner->HandleDebugMenuHidden().Forget(summoner);
    EXPECT_FALSE(debugRig->ActiveSelf());
    // The rig keeps the input to the end of the frame.
    EXPECT_TRUE(rigConsumer->IsExclusive());
    RunFrames(1);
    EXPECT_FALSE(rigConsumer->IsExclusive());
    EXPECT_FALSE(summoner->IsDebugMenuOpen());
    // Lets the count from the earlier presses run out. Otherwise the next three would carry on
    // from it, and none of them would be the third.
    RunFrames(40);
    PressAt({0.0f, 0.2f, 0.4f});
    EXPECT_EQ(summons, 2);
}

}  // namespace
}  // namespace Grimhollow::Debug
