/*
 * Tracks the hub onboarding as a main sequence of five states plus separate flags for side
 * onboardings and one-time popups. The sequence moves through `TryMoveToNextState`, which raises
 * `OnStateChanged` after a successful step, or jumps to the end through `SkipOnboarding`. The
 * flags only ever go from false to true here, and they change without an event.
 */
#pragma once

#include <cstdint>

#include "core/config/external_types.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The values must stay consecutive and in playing order, because moving on adds 1 to the number
// and casts it back.
enum class OnboardingState : std::int32_t {
    State1_LevelSelect = 0,
    State2_GunRange = 1,
    State3_Loadout = 2,
    State4_FamilyStarted = 3,
    State5_Done = 4,
};

// Turns a state into its number, which is what the step to the next state is computed from.
struct OboardingStateExtensions {
    static constexpr int StateValue(OnboardingState state) { return static_cast<int>(state); }
};

// The hub onboarding's progress and the one-time hints.
class OnboardingData {
  public:
    Save::OnboardingState OnboardingState() const { return onboardingState; }
    bool IsQuillmereOnboardingDone() const { return isQuillmereOnboardingDone; }
    bool IsTornwickOnboardingDone() const { return isTornwickOnboardingDone; }
    bool IsBrackenfordOnboarding1Done() const { return isBrackenfordOnboarding1Done; }
    bool IsBrackenfordOnboarding2Done() const { return isBrackenfordOnboarding2Done; }
    bool HasPlayerSecondRespectOnboarding() const { return hasPlayedSecondRespectOnboarding; }
    bool HasPlayedSecondGunRangeOnboarding() const { return hasPlayedSecondGunRangeOnboarding; }
    bool HasNoobGunPopupShowed() const { return hasNoobGunPopupShowed; }
    bool HasSeenProjectilePopup() const { return hasSeenProjectilePopup; }
    bool HasGraduatedFromProjectileNoobPopup() const { return hasGraduatedFromProjectileNoobPopup; }

    // Moves one step on from `state` when it is the current one and not the last.
    bool TryMoveToNextState(Save::OnboardingState state);
    // Jumps to the last state from wherever the player is, without raising `OnStateChanged`;
    // listeners hear only of steps made by `TryMoveToNextState`.
    void SkipOnboarding() { onboardingState = Save::OnboardingState::State5_Done; }
    void CompleteTornwickOnboarding() { isTornwickOnboardingDone = true; }
    void CompleteQuillmereOnboarding() { isQuillmereOnboardingDone = true; }
    void CompleteRespectOnboarding() { hasPlayedSecondRespectOnboarding = true; }
    void CompleteGunRangeOnboarding() { hasPlayedSecondGunRangeOnboarding = true; }
    void NotifyGunNoobPopupShown() { hasNoobGunPopupShowed = true; }
    void NotifyProjectileNoobPopupShown() { hasSeenProjectilePopup = true; }
    void GraduateFromProjectileNoobPopup() { hasGraduatedFromProjectileNoobPopup = true; }
    // Called once per part: the first call finishes part 1, the next one part 2.
    void CompleteBrackenfordOnboarding();

    // Carries no arguments, so a listener reads the new state from `OnboardingState()`.
    Smeltry::Event<> OnStateChanged;

    // `hasPlayedSecondGunRangeOnboarding` is absent on purpose of its lifetime: it lasts for the
    // run only, so it isn't among the described fields.
    static void Describe(Smeltry::TypeBuilder<OnboardingData>& t) {
        t.Field("onboardingState", &OnboardingData::onboardingState);
        t.Field("isQuillmereOnboardingDone", &OnboardingData::isQuillmereOnboardingDone);
        t.Field("isTornwickOnboardingDone", &OnboardingData::isTornwickOnboardingDone);
        t.Field("isBrackenfordOnboarding1Done", &OnboardingData::isBrackenfordOnboarding1Done);
        t.Field("isBrackenfordOnboarding2Done", &OnboardingData::isBrackenfordOnboarding2Done);
        t.Field("hasPlayedSecondRespectOnboarding", &OnboardingData::hasPlayedSecondRespectOnboarding);
        t.Field("hasNoobGunPopupShowed", &OnboardingData::hasNoobGunPopupShowed);
        t.Field("hasSeenProjectilePopup", &OnboardingData::hasSeenProjectilePopup);
        t.Field("hasGraduatedFromProjectileNoobPopup", &OnboardingData::hasGraduatedFromProjectileNoobPopup);
    }

  private:
    Save::OnboardingState onboardingState = Save::OnboardingState::State1_LevelSelect;
    bool isQuillmereOnboardingDone = false;
    bool isTornwickOnboardingDone = false;
    bool isBrackenfordOnboarding1Done = false;
    bool isBrackenfordOnboarding2Done = false;
    bool hasPlayedSecondRespectOnboarding = false;
    // Lasts for the run only, so the second gun-range targets show once per start.
    bool hasPlayedSecondGunRangeOnboarding = false;
    bool hasNoobGunPopupShowed = false;
    bool hasSeenProjectilePopup = false;
    bool hasGraduatedFromProjectileNoobPopup = false;
};

inline bool OnboardingData::TryMoveToNextState(Save::OnboardingState state) {
    // Callers name the state they believe they are finishing, so a late or repeated call does
    // nothing. At State2_GunRange, a call with State1_LevelSelect returns false. The last state is
    // refused because adding 1 to its 4 would give 5, which is no state.
    if (state == Save::OnboardingState::State5_Done || state != onboardingState) return false;
    onboardingState = static_cast<Save::OnboardingState>(OboardingStateExtensions::StateValue(state) + 1);
    // Raised after the store, so listeners already see the new state.
    OnStateChanged.Invoke();
    return true;
}

// The first flag doubles as the memory of which part comes next. Further calls after the second
// set a flag that is already true, so they change nothing.
inline void OnboardingData::CompleteBrackenfordOnboarding() {
    if (!isBrackenfordOnboarding1Done) {
        isBrackenfordOnboarding1Done = true;
    } else {
        isBrackenfordOnboarding2Done = true;
    }
}

}  // namespace Grimhollow::Save
