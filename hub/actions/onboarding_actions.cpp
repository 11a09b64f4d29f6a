/*
 * Steps that show, hide and record parts of the hub's introduction according to the saved
 * onboarding data. Each Exec reads the current state, returns early if it does not apply, and
 * otherwise switches scene objects or updates the data. Several of them also deactivate their own
 * object once they have acted, while an early return on the wrong state leaves it active for a
 * later try. The enabler for a character and the action that completes its introduction meet only
 * through flags in that data.
 */
#include "hub/actions/onboarding_actions.h"

#include "core/config/mission_config.h"
#include "core/save/mission_data.h"
#include "core/save/save_game_data.h"
#include "mission/navigation/nav_node.h"

namespace Grimhollow::Hub::Actions {

namespace {

// Returns a reference into the current save, so changes made through it land in the save data
// itself and not in a copy.
Save::OnboardingData& Onboarding() {
    return Save::SaveGameData::Instance()->OnboardingData();
}

}  // namespace

void SetTargetsActive(const std::vector<Smeltry::Ref<Smeltry::Trellin>>& targets, bool active) {
    for (const auto& target : targets) {
        if (Smeltry::Trellin* object = target.Get()) object->SetActive(active);
    }
}

void IncreaseOnboardingStateAction::Describe(Smeltry::TypeBuilder<IncreaseOnboardingStateAction>& t) {
    t.Field("stateRequiredToAdvance", &IncreaseOnboardingStateAction::stateRequiredToAdvance);
}

void IncreaseOnboardingStateAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    // A refused move leaves this object active, so a later Exec can try again.
    if (Onboarding().TryMoveToNextState(stateRequiredToAdvance)) GetTrellin()->SetActive(false);
}

void OnboardingConditionalEnablerAction::Describe(
    Smeltry::TypeBuilder<OnboardingConditionalEnablerAction>& t) {
    t.Field("navNodesTargets", &OnboardingConditionalEnablerAction::navNodesTargets);
    t.Field("gameobjectsTargets", &OnboardingConditionalEnablerAction::gameobjectsTargets);
    t.Field("disableState", &OnboardingConditionalEnablerAction::disableState);
    t.Field("enable", &OnboardingConditionalEnablerAction::enable);
}

void OnboardingConditionalEnablerAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    // At any other state the targets keep whatever they had; nothing is switched the opposite way.
    // With the defaults, State1_LevelSelect and enable false, targets are closed at that step and
    // stay closed afterwards until something else opens them.
    if (Onboarding().OnboardingState() != disableState) return;
    for (const auto& target : navNodesTargets) {
        // Nodes stay active and only their focus is allowed or refused, unlike the objects below,
        // which are switched as a whole.
        if (Gameplay::NavNodes::NavNode* node = target.Get()) node->SetCanBeFocussed(enable);
    }
    SetTargetsActive(gameobjectsTargets, enable);
}

void NpcOnboardingEnablerAction::Describe(Smeltry::TypeBuilder<NpcOnboardingEnablerAction>& t) {
    t.Field("npc", &NpcOnboardingEnablerAction::npc);
    t.Field("targets", &NpcOnboardingEnablerAction::targets);
    t.Field("brackenfordSecondTargets", &NpcOnboardingEnablerAction::brackenfordSecondTargets);
    t.Field("invitationalConfig", &NpcOnboardingEnablerAction::invitationalConfig);
}

void NpcOnboardingEnablerAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Save::OnboardingData& data = Onboarding();
    if (data.OnboardingState() != Save::OnboardingState::State5_Done) return;
    // Happens before the character is looked at, so this object goes inactive even when there is
    // nothing left to introduce.
    GetTrellin()->SetActive(false);
    switch (npc) {
        case Config::Npc::Brackenford:
            // Two introductions in sequence: with neither done the first targets appear, with only
            // the first done the second ones do, and with both done nothing appears.
            if (!data.IsBrackenfordOnboarding1Done()) {
                SetTargetsActive(targets, true);
            } else if (!data.IsBrackenfordOnboarding2Done()) {
                SetTargetsActive(brackenfordSecondTargets, true);
            }
            break;
        case Config::Npc::Quillmere: {
            // The config may be unset. The entry is then null too, and the introduction is not
            // offered.
            const Config::MissionConfig* invitational = invitationalConfig.Get();
            const Save::MissionDataEntry* entry =
                invitational != nullptr
                    ? Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(
                          invitational->Guid())
                    : nullptr;
            // A mission without a save entry counts as locked; the null check has to come first,
            // as the entry is read right after it.
            if (entry != nullptr && entry->IsUnlocked() && !data.IsQuillmereOnboardingDone())
                SetTargetsActive(targets, true);
            break;
        }
        case Config::Npc::Tornwick:
            if (!data.IsTornwickOnboardingDone()) SetTargetsActive(targets, true);
            break;
        default:
            break;
    }
}

void CompleteNpcOnboardingAction::Describe(Smeltry::TypeBuilder<CompleteNpcOnboardingAction>& t) {
    t.Field("npc", &CompleteNpcOnboardingAction::npc);
}

void CompleteNpcOnboardingAction::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Save::OnboardingData& data = Onboarding();
    switch (npc) {
        case Config::Npc::Brackenford:
            // Takes no stage, although the enabler above tells two apart; which one is completed
            // is left to the onboarding data.
            data.CompleteBrackenfordOnboarding();
            break;
        case Config::Npc::Quillmere:
            data.CompleteQuillmereOnboarding();
            break;
        case Config::Npc::Tornwick:
            data.CompleteTornwickOnboarding();
            break;
        // Other characters have no introduction to record, so the save data is left untouched.
        default:
            break;
    }
}

void GunRangeOnboardingEnabler::Describe(Smeltry::TypeBuilder<GunRangeOnboardingEnabler>& t) {
    t.Field("targets", &GunRangeOnboardingEnabler::targets);
}

void GunRangeOnboardingEnabler::Exec(Tarsk::Utils::AsyncActions::ActionContext&) {
    Save::OnboardingData& data = Onboarding();
    // During the range's own step this returns before the object is switched off, so it can run
    // again later. Every other state passes, earlier ones included.
    if (data.OnboardingState() == Save::OnboardingState::State2_GunRange) return;
    GetTrellin()->SetActive(false);
    // By now this object is already inactive, so a reminder that was shown before costs nothing
    // further on this visit.
    if (data.HasPlayedSecondGunRangeOnboarding()) return;
    // Recorded as soon as the targets are to be shown, without waiting for the player to go
    // through them.
    data.CompleteGunRangeOnboarding();
    SetTargetsActive(targets, true);
}

}  // namespace Grimhollow::Hub::Actions
