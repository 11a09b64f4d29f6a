/*
 * Applies the saved skin tone and the zombie switch to the listed hands. The tone is read from the
 * save on each run and not kept, so a later run uses the tone saved by then.
 */
#include "mission/actions/set_zombie_hands_action.h"

#include "core/save/save_game_data.h"
#include "mission/player/skin_tone_behaviour.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {

void SetZombieHandsAction::Describe(Smeltry::TypeBuilder<SetZombieHandsAction>& t) {
    t.Field("enableZombieHands", &SetZombieHandsAction::enableZombieHands);
    t.Field("skinToneBehaviours", &SetZombieHandsAction::skinToneBehaviours);
}

void SetZombieHandsAction::Exec(Tarsk::Utils::AsyncActions::ActionContext& /*context*/) {
    const int skinTone = Save::SaveGameData::Instance()->OptionsData().SkinToneIndex();
    for (const Smeltry::Ref<SkinToneBehaviour>& hand : skinToneBehaviours) {
        // A null hand is skipped and the others still change.
        if (SkinToneBehaviour* behaviour = hand.Get()) behaviour->SetSkinTone(skinTone, enableZombieHands);
    }
}

}  // namespace Grimhollow::Gameplay::NavNodes::Actions
