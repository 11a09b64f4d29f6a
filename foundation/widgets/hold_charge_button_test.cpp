/*
 * Drives the charge button with direct pointer calls and fixed-length frames, then checks the bar,
 * the posted sounds and the completion count. SetUp assembles the button, calls Init and clears
 * the audio record, so a test starts with an empty record. Time passes only through RunFrames,
 * which makes frame counts stand for seconds. A last test covers the hover button's enter and exit
 * events.
 */
#include "foundation/widgets/hold_charge_button.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event_data.h"
#include "foundation/widgets/hover_button.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::AudioCall;
using Smeltry::AudioEngine;
namespace Events = WiseIds::EVENTS;

// Frames of 1/20 s: 24 frames is 1.2 s, short of a full bar by one frame.
class HoldChargeButtonTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.frameDelta = 0.05f;
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("ChargeButton");
        // Kept inactive until the image, colours and bar are in place, so the button is activated
        // fully assembled.
        object->SetActive(false);
        background = object->AddComponent<Smeltry::Image>();
        button = object->AddComponent<HoldChargeButton>();
        Smeltry::ColorBlock colors;
        colors.highlightedColor = Smeltry::Color::green();
        button->SetColors(colors);
        bar = Smeltry::Trellin::Create("Bar", object->GetTransform())->AddComponent<Smeltry::Image>();
        bar->SetFillAmount(0.0f);
        object->SetActive(true);
        button->Init(bar);
        onCompleted = button->OnChargeCompleted.Add([this] { ++completed; });
        // Drops whatever set-up recorded, so that Posted returns only what the test itself causes.
        AudioEngine::ClearRecord();
    }

    // The events posted on the button, in order.
    std::vector<std::uint32_t> Posted() const {
        std::vector<std::uint32_t> ids;
        for (const auto& e : AudioEngine::Recorded(AudioCall::Posted)) {
            // Sounds posted on other objects are left out, so the tests can compare the whole
            // sequence.
            if (e.objectId == button->GetTrellin()->GetInstanceID()) ids.push_back(e.id);
        }
        return ids;
    }
    float BarParameter() const {
        // The fallback of -1 marks a parameter that has no value on this object; the bar's range
        // of 0 to 1 can't produce it.
        return AudioEngine::RTPCValue(WiseIds::GAME_PARAMETERS::UPGRADE_BAR, button->GetTrellin())
            .value_or(-1.0f);
    }

    Smeltry::PointerEventData pointer{nullptr};
    Smeltry::Image* background = nullptr;
    Smeltry::Image* bar = nullptr;
    HoldChargeButton* button = nullptr;
    int completed = 0;
    Smeltry::Subscription onCompleted;
};

TEST_F(HoldChargeButtonTest, LettingGoBeforeTheBarIsFullStopsAndEmptiesIt) {
    button->OnPointerDown(pointer);
    RunFrames(24);
    EXPECT_GT(bar->fillAmount(), 0.9f) << "cubic out is nearly full well before the end";
    // After 1.2 of 1.25 s the fill is 0.96 through, and cubic out gives 1 - 0.04^3 = 0.99994, just
    // short of full.
    EXPECT_LT(bar->fillAmount(), 1.0f);
    const float parameter = BarParameter();
    EXPECT_FLOAT_EQ(parameter, bar->fillAmount()) << "the sound follows the bar";

    button->OnPointerUp(pointer);
    // Ten more frames would carry the fill past its 25, so a count of 0 shows that the release
    // aborted it rather than only emptying the bar.
    RunFrames(10);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(Posted(), (std::vector{Events::PLAY_SFX_UI_UPGRADE_LOOP, Events::STOP_SFX_UI_UPGRADE_LOOP}));
    EXPECT_FLOAT_EQ(BarParameter(), parameter) << "the parameter keeps its last value";
}

TEST_F(HoldChargeButtonTest, HoldingToTheEndCompletesOnceAndTheReleaseStillStops) {
    button->OnPointerDown(pointer);
    RunFrames(24);
    EXPECT_EQ(completed, 0);
    // The 25th frame reaches 25 x 0.05 = 1.25 s, and the completion, the emptied bar and the sound
    // all fall within it.
    RunFrames(1);
    EXPECT_EQ(completed, 1) << "on the frame its 1.25 s are up";
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // The stop event is absent because completing doesn't go through Stop; only the later release
    // posts it.
    EXPECT_EQ(Posted(),
              (std::vector{Events::PLAY_SFX_UI_UPGRADE_LOOP, Events::PLAY_SFX_UI_UPGRADE_COMPLETED}));
    // Holding on for another second must not begin a second fill.
    RunFrames(20);
    EXPECT_EQ(completed, 1);

    button->OnPointerUp(pointer);
    EXPECT_EQ(Posted().back(), Events::STOP_SFX_UI_UPGRADE_LOOP);
    EXPECT_EQ(completed, 1);

    // The sequence is built once and replays for the next press.
    button->OnPointerDown(pointer);
    // The second press needs the full 25 frames again, so the replay starts from an empty bar.
    RunFrames(25);
    EXPECT_EQ(completed, 2);
}

TEST_F(HoldChargeButtonTest, PointingAndPressingFollowPreventFillAndInteractable) {
    struct Case {
        const char* name;
        bool preventFill;
        bool interactable;
        Smeltry::Color tintOnEnter;
        std::vector<std::uint32_t> postedOnPress;
    };
    // SetUp changes only the highlight colour, so the normal and disabled tints are the colour
    // block's defaults.
    const Smeltry::ColorBlock colors = button->colors();
    const Case cases[] = {
        {"fills", false, true, colors.highlightedColor, {Events::PLAY_SFX_UI_UPGRADE_LOOP}},
        {"refuses", true, true, colors.normalColor, {Events::PLAY_SFX_UI_REJECT}},
        {"disabled", false, false, colors.disabledColor, {}},
    };
    // The cases share one button, so each sets both flags itself and ends its press before the
    // next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->SetPreventFill(c.preventFill);
        button->SetInteractable(c.interactable);
        int entered = 0;
        int exited = 0;
        auto onEnter = button->OnPointerEntered.Add([&entered] { ++entered; });
        auto onExit = button->OnPointerExited.Add([&exited] { ++exited; });

        button->OnPointerEnter(pointer);
        EXPECT_EQ(background->tintColor(), c.tintOnEnter);
        // Cleared after the enter, so the comparison covers the press alone.
        AudioEngine::ClearRecord();
        button->OnPointerDown(pointer);
        EXPECT_EQ(Posted(), c.postedOnPress);
        RunFrames(3);
        // Three frames are enough to see a fill: 0.15 / 1.25 = 0.12 of the time gives 1 - 0.88^3,
        // about 0.32.
        EXPECT_EQ(bar->fillAmount() > 0.0f, !c.preventFill && c.interactable);

        AudioEngine::ClearRecord();
        button->OnPointerExit(pointer);
        EXPECT_EQ(bar->fillAmount(), 0.0f) << "pointing away stops the fill";
        // Expected for the refusing and disabled cases too, since Stop posts its sound without
        // asking whether a fill was running.
        EXPECT_EQ(Posted(), (std::vector{Events::STOP_SFX_UI_UPGRADE_LOOP}));
        button->OnPointerUp(pointer);
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(exited, 1);
        // The handlers refer to counters local to this pass, so they are removed before those go
        // out of scope.
        onEnter.Unsubscribe();
        onExit.Unsubscribe();
        // Thirty frames are longer than a full charge, so a fill that survived the exit would show
        // up in the count.
        RunFrames(30);
        EXPECT_EQ(completed, 0);
    }
}

TEST_F(HoldChargeButtonTest, CustomDestroyAbortsARunningFill) {
    button->OnPointerDown(pointer);
    RunFrames(5);
    button->CustomDestroy();
    // By now 35 frames, or 1.75 s, have passed since the press, so a fill that was still running
    // would have completed.
    RunFrames(30);
    EXPECT_EQ(completed, 0);
}

// Uses the engine fixture's own settings, as the hover test runs no frames and depends on no
// timing.
class HoverButtonTest : public Smeltry::Testing::EngineFixture {};

TEST_F(HoverButtonTest, ReportsEnterAndExitAfterTheBaseHighlight) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Entry");
    auto* image = object->AddComponent<Smeltry::Image>();
    auto* button = object->AddComponent<HoverButton>();
    Smeltry::ColorBlock colors;
    colors.highlightedColor = Smeltry::Color::green();
    button->SetColors(colors);
    // Records the tint at the moment of each event, not just that it came: the highlight colour
    // followed by the normal one shows that the base class had already changed state.
    std::vector<Smeltry::Color> seen;
    auto entered = button->OnPointerEntered.Add([&] { seen.push_back(image->tintColor()); });
    auto exited = button->OnPointerExited.Add([&] { seen.push_back(image->tintColor()); });
    Smeltry::PointerEventData pointer(nullptr);
    button->OnPointerEnter(pointer);
    button->OnPointerExit(pointer);
    EXPECT_EQ(seen, (std::vector{colors.highlightedColor, colors.normalColor}));
}

}  // namespace
}  // namespace Grimhollow::Utils
