/*
 * Tests the player option rows by pressing their selector buttons or moving their slider, then
 * checking the stored options, the shown text and, where it matters, the saved data or the audio
 * state. Each test builds its rows under an inactive menu, wires their references, activates the
 * menu and runs one frame so that the selectors are built before the first press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/ui/canvas_group.h"
#include "ingame_ui/options/options_test_support.h"
#include "ingame_ui/options/player_options.h"

namespace Grimhollow::Gameplay::UI::PauseMenu::Options {
namespace {

using Save::BodyPosition;
using Save::SecondaryWeaponSide;

class PlayerOptionsTest : public Testing::OptionsFixture {
  protected:
    // Expects an inactive menu: the selector is assigned after AddComponent, so on an active
    // parent the row could be enabled while optionSelector is still empty.
    template <class Row>
    Row* MakeRow(Smeltry::Trellin* menu) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Row", menu->GetTransform());
        auto* row = object->AddComponent<Row>();
        row->optionSelector = MakeSelector(object);
        return row;
    }
};

TEST_F(PlayerOptionsTest, TheSittingBoostIsUsableOnlyWhileSittingAndWrapsOverItsSeventeenInches) {
    Smeltry::Trellin* menu = MakeInactive("Gameplay");
    auto* position = MakeRow<BodyPositionOption>(menu);
    auto* boost = MakeRow<SittingModeHeightBoostOption>(menu);
    boost->canvasGroup = boost->GetTrellin()->AddComponent<Smeltry::CanvasGroup>();
    // Wired before activation, because the position row sets the boost row's availability as early
    // as the first frame.
    position->sittingModeHeightBoostOption = boost;
    menu->SetActive(true);
    // One frame builds the selectors; the stored position is still Standing, hence the dimmed
    // boost row checked next.
    RunFrames(1);
    EXPECT_FLOAT_EQ(boost->canvasGroup->alpha(), 0.1f);
    EXPECT_FALSE(boost->canvasGroup->interactable());
    EXPECT_EQ(boost->optionSelector->CurrentOptionCount(), 17);
    // 14 inches is the initial boost, and 14 * 0.0254 = 0.3556 rounds to 0.36.
    EXPECT_EQ(boost->optionSelector->optionText->text(), "14\" / 0.36m");

    position->optionSelector->leftButton->onClick.Invoke();  // Standing to Sitting
    EXPECT_EQ(Options().BodyPosition(), BodyPosition::Sitting);
    EXPECT_FLOAT_EQ(boost->canvasGroup->alpha(), 1.0f);
    for (int i = 0; i < 12; ++i) boost->optionSelector->rightButton->onClick.Invoke();  // 14 to 26
    EXPECT_FLOAT_EQ(Options().SittingModeHeightBoostInches(), 26.0f);
    // One step past the last entry, 26, wraps to the first, 10.
    boost->optionSelector->rightButton->onClick.Invoke();
    EXPECT_FLOAT_EQ(Options().SittingModeHeightBoostInches(), 10.0f);
    // Reads the saved data rather than the live options, which shows that a step also saves.
    EXPECT_EQ(SavedOptions()["sittingModeHeightBoostInches"], 10.0);
}

TEST_F(PlayerOptionsTest, HandAndHolsterSideStepInTheirOrderAndTheHandTellsItsListenersOnce) {
    Smeltry::Trellin* menu = MakeInactive("Gameplay");
    auto* hand = MakeRow<PreferredHandOption>(menu);
    auto* side = MakeRow<SecondaryWeaponSideOption>(menu);
    menu->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(hand->optionSelector->optionText->text(), "Right");
    int told = 0;
    Smeltry::Subscription listening =
        Options().OnDominantHandChanged.Add([&](Platform::HandType) { ++told; });
    hand->optionSelector->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().DominantHand(), Platform::HandType::Left);
    // Exactly one call: a second would mean that a single press sets the hand twice or that
    // selecting the value notifies again.
    EXPECT_EQ(told, 1);

    std::vector<SecondaryWeaponSide> seen;
    // Three presses for three choices, so the last one has to arrive back at the starting value.
    for (int i = 0; i < 3; ++i) {
        side->optionSelector->rightButton->onClick.Invoke();
        seen.push_back(Options().SecondaryWeaponSide());
    }
    EXPECT_EQ(seen, (std::vector<SecondaryWeaponSide>{SecondaryWeaponSide::Right, SecondaryWeaponSide::Left,
                                                      SecondaryWeaponSide::Default}));
}

TEST_F(PlayerOptionsTest, TheMixIsSetBeforeItIsStoredAndTheTiltAngleReadsInWholeDegrees) {
    // The mix state can only be read back from a running audio engine, so the test stops here if
    // the engine does not come up within the limit.
    ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 20));
    Smeltry::Trellin* menu = MakeInactive("Audio");
    auto* mix = MakeRow<MixModeOption>(menu);
    Smeltry::Trellin* angleObject = Smeltry::Trellin::Create("Angle", menu->GetTransform());
    auto* angle = angleObject->AddComponent<WeaponTiltAngleOption>();
    angle->slider = MakeSlider(angleObject, -45.0f, 45.0f, false);
    angle->valueText =
        Smeltry::Trellin::Create("Value", angleObject->GetTransform())->AddComponent<Smeltry::Text>();
    menu->SetActive(true);
    RunFrames(1);
    mix->optionSelector->rightButton->onClick.Invoke();
    EXPECT_EQ(Options().MixMode(), Save::MixMode::Headphones);
    // CurrentState returns an optional; a group without a state becomes 0 and fails the
    // comparison.
    EXPECT_EQ(Smeltry::AudioEngine::CurrentState(WiseIds::STATES::MASTERMIX::GROUP).value_or(0),
              WiseIds::STATES::MASTERMIX::STATE::HEADPHONES);
    // One negative fraction and zero: -12.4 has to lose its decimals but keep its sign, and 0 has
    // to gain a plus.
    for (const auto& [value, shown] :
         std::vector<std::pair<float, std::string>>{{-12.4f, "-12\u00b0"}, {0.0f, "+0\u00b0"}}) {
        angle->slider->SetValue(value);
        EXPECT_EQ(angle->valueText->text(), shown);
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay::UI::PauseMenu::Options
