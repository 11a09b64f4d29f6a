/*
 * Listens for the end of one cutscene and then asks the save's onboarding data to advance from the
 * expected state.
 */
#include "story/cutscenes/cutscene_onboarding_state_incrementer.h"

#include "core/save/save_game_data.h"
#include "engine/reflect/type_registry.h"
#include "story/cutscenes/cutscene_control.h"

namespace Grimhollow::Cutscene {

void CutsceneOnboardingStateIncrementer::Describe(
    Smeltry::TypeBuilder<CutsceneOnboardingStateIncrementer>& t) {
    t.Field("cutscene", &CutsceneOnboardingStateIncrementer::cutscene);
    t.Field("expectedOnboardingState", &CutsceneOnboardingStateIncrementer::expectedOnboardingState);
}

void CutsceneOnboardingStateIncrementer::Awake() {
    // Read once, so cutscene must be assigned before Awake.
    if (CutsceneControl* control = cutscene.Get())
        subscriptions.Add(
            control->OnCutsceneStopped.Subscribe(this, &CutsceneOnboardingStateIncrementer::HandleStopped));
}

void CutsceneOnboardingStateIncrementer::HandleStopped() {
    // A skip counts too, since it raises the same event. With State3_Loadout expected, a player
    // there moves to State4_FamilyStarted, while one at State2_GunRange stays.
    Save::SaveGameData::Instance()->OnboardingData().TryMoveToNextState(expectedOnboardingState);
}

}  // namespace Grimhollow::Cutscene
