/*
 * Covers three of the save data classes: the options with their events and applier hook, the
 * tutorial flags, and the onboarding sequence. Listeners only count or record calls, so the tests
 * can check how often an event is raised as well as what it carries.
 */
#include "core/save/options_data.h"

#include <gtest/gtest.h>

#include "core/save/onboarding_data.h"
#include "core/save/tutorial_data.h"

namespace Grimhollow::Save {
namespace {

// Pins the values a new player starts with; the boost is 14 inches times 0.0254, or 0.3556 metres.
TEST(OptionsDataTest, DefaultsAreTheHighPresetAndFourteenInchesOfBoost) {
    const OptionsData options;
    EXPECT_FLOAT_EQ(options.SittingModeHeightBoostMeters(), 0.3556f);
    EXPECT_EQ(options.PresetGraphicsLevel(), PresetGraphicsLevel::High);
    EXPECT_EQ(options.RenderScalePercentage(), 120);
    EXPECT_EQ(options.Msaa(), 2);
    EXPECT_EQ(options.ShadowQuality(), ShadowQuality::High);
    EXPECT_EQ(options.AnisotropicFiltering(), AnisotropicFiltering::ForceEnable);
    EXPECT_EQ(static_cast<int>(options.DominantHand()), 1);
    EXPECT_EQ(options.BodyPosition(), BodyPosition::Standing);
}

TEST(OptionsDataTest, SettersRaiseTheirEventsEvenWhenNothingChanges) {
    OptionsData options;
    // Records the pairs in order, which shows that each setter fills in the half it wasn't given
    // from the stored state.
    std::vector<std::pair<int, bool>> skins;
    int tilts = 0;
    int hands = 0;
    auto a = options.OnSkinToneIndexChanged.Add(
        [&skins](int index, bool zombie) { skins.emplace_back(index, zombie); });
    auto b = options.OnWeaponTiltChanged.Add([&tilts] { ++tilts; });
    auto c = options.OnDominantHandChanged.Add([&hands](Platform::HandType) { ++hands; });
    options.SetSkinToneIndex(3);
    options.SetZombieHandsEnabled(true);
    options.SetSkinToneIndex(2);
    // Default is already the mode, yet this counts as one of the two tilt events; the angle gives
    // the other.
    options.SetWeaponTiltMode(WeaponTiltMode::Default);
    options.SetWeaponTiltAngle(12.0f);
    options.SetDominantHand(options.DominantHand());
    // The middle pair repeats index 3 because only the zombie flag changed, and the last keeps
    // that flag while the index goes to 2.
    EXPECT_EQ(skins, (std::vector<std::pair<int, bool>>{{3, false}, {3, true}, {2, true}}));
    EXPECT_EQ(tilts, 2);
    EXPECT_EQ(hands, 1);
}

TEST(OptionsDataTest, InitHandsTheSettingsToTheInstalledApplier) {
    OptionsData options;
    options.SetMasterVolume(0.4f);
    float applied = -1.0f;
    OptionsData::SetApplier([&applied](OptionsData& o) { applied = o.MasterVolume(); });
    options.Init();
    // The hook is static and captures a local by reference, so it must be cleared before this test
    // returns or a later `Init` would write to a dead variable.
    OptionsData::SetApplier(nullptr);
    // Checks that `Init` with an empty hook returns quietly.
    options.Init();
    EXPECT_EQ(applied, 0.4f);
}

TEST(TutorialDataTest, FlagsAreSetAndAskedBitwise) {
    TutorialData tutorials;
    EXPECT_FALSE(tutorials.HasDoneTutorial(TutorialItem::None));
    tutorials.SetTutorialComplete(TutorialItem::Throwers);
    EXPECT_TRUE(tutorials.HasDoneTutorial(TutorialItem::Throwers));
    EXPECT_FALSE(tutorials.HasDoneTutorial(TutorialItem::Feral));
    // None must read as not done even while another flag is set, not just on empty data.
    EXPECT_FALSE(tutorials.HasDoneTutorial(TutorialItem::None));
    tutorials.ResetAllTutorials();
    EXPECT_FALSE(tutorials.HasDoneTutorial(TutorialItem::Throwers));
}

TEST(OnboardingDataTest, TheStateMovesOneStepFromTheCurrentStateOnly) {
    OnboardingData onboarding;
    int raised = 0;
    auto subscription = onboarding.OnStateChanged.Add([&raised] { ++raised; });
    // The object starts in State1_LevelSelect, so naming the second state is refused and leaves
    // everything as it was.
    EXPECT_FALSE(onboarding.TryMoveToNextState(OnboardingState::State2_GunRange));
    EXPECT_TRUE(onboarding.TryMoveToNextState(OnboardingState::State1_LevelSelect));
    EXPECT_EQ(onboarding.OnboardingState(), OnboardingState::State2_GunRange);
    onboarding.SkipOnboarding();
    EXPECT_FALSE(onboarding.TryMoveToNextState(OnboardingState::State5_Done));
    // Only the one successful step raised the event; the two refusals and the skip did not.
    EXPECT_EQ(raised, 1);
}

TEST(OnboardingDataTest, BrackenfordOnboardingSetsTheFirstFlagThenTheSecond) {
    OnboardingData onboarding;
    onboarding.CompleteBrackenfordOnboarding();
    EXPECT_TRUE(onboarding.IsBrackenfordOnboarding1Done());
    EXPECT_FALSE(onboarding.IsBrackenfordOnboarding2Done());
    onboarding.CompleteBrackenfordOnboarding();
    // A third call lands in the branch for part 2 again and leaves both flags true.
    onboarding.CompleteBrackenfordOnboarding();
    EXPECT_TRUE(onboarding.IsBrackenfordOnboarding2Done());
}

}  // namespace
}  // namespace Grimhollow::Save
