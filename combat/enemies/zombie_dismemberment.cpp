/*
 * Listens for emptied health pools and answers by switching scene objects on and off, with a
 * flinch, sound and blood to go with them. Start finds the rig and its health, indexes the
 * per-part data and hides the replacement bodies; after that the depletion handler does the work.
 * A head emptied by a cool shot goes through headData, any other loss through the look-up, where
 * lostBodyPart lets one through. Both paths end in ShowLoss.
 */
#include "combat/enemies/zombie_dismemberment.h"

#include "combat/damage/body_part.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/identifiers.h"
#include "core/config/perk_type.h"
#include "core/save/i_loadout.h"
#include "core/save/save_game_data.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {
namespace {

void SetAllActive(const std::vector<Smeltry::Ref<Smeltry::Trellin>>& objects, bool value) {
    for (const Smeltry::Ref<Smeltry::Trellin>& object : objects) {
        if (Smeltry::Trellin* o = object.Get()) o->SetActive(value);
    }
}

}  // namespace

void ZombieDismemberment::Describe(Smeltry::TypeBuilder<ZombieDismemberment>& t) {
    t.Inject("loadoutService", &ZombieDismemberment::loadoutService);
    t.Field("dismembermentData", &ZombieDismemberment::dismembermentData);
    t.Field("baseRendererParents", &ZombieDismemberment::baseRendererParents);
    t.Field("startingBodyScenlets", &ZombieDismemberment::startingBodyScenlets);
    t.Field("headData", &ZombieDismemberment::headData);
    t.Field("akEmoteEvent", &ZombieDismemberment::akEmoteEvent);
}

void ZombieDismemberment::Start() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    ZombieRig* rig = zombieRig.Get();
    if (rig != nullptr && rig->Logic() != nullptr) zombieHealth = rig->Logic()->Health();
    // The zombie's own health, heard for as long as both live.
    if (ZombieHealth* health = zombieHealth.Get())
        health->OnHealthPoolDepleted.Add(this, &ZombieDismemberment::HandleHealthPoolDepleted);
    // The look-up keeps pointers into dismembermentData, so that vector must not grow or be
    // reassigned after this loop. If two entries share a body part, emplace keeps the first, but
    // the bodies of both are hidden.
    for (DismembermentData& data : dismembermentData) {
        dismembermentLookUp.emplace(data.bodyPartType, &data);
        SetAllActive(data.dismemberedScenlets, false);
    }
    SetAllActive(baseRendererParents, false);
    currentBodyScenlets = startingBodyScenlets;
}

void ZombieDismemberment::HandleHealthPoolDepleted(const Damage::ZombieDamageInfo& info) {
    // ForceKill on a zombie without a torso sends a record with no body part.
    if (info.BodyPart == nullptr) return;
    const Damage::BodyPartType part = info.BodyPart->BodyPartType();
    ZombieRig* rig = zombieRig.Get();
    // This branch comes before the lostBodyPart test and leaves the flag alone, so a head can
    // still pop after an arm is gone, and popping it does not use up the one loss. The body on
    // show stays as it is.
    if (part == Damage::BodyPartType::Head && info.HasTriggeredCss) {
        SetAllActive(headData.dismemberedScenlets, false);
        if (ZombieAudio* voice = rig != nullptr ? rig->Audio() : nullptr)
            voice->PlayOneShotZombieVocal(headData.akEmoteSwitch, akEmoteEvent);
        headData.akDismembermentEvent.Post(headData.boneScenlet.Get());
        ShowLoss(headData, true);
        return;
    }
    if (lostBodyPart) return;
    auto it = dismembermentLookUp.find(part);
    if (it == dismembermentLookUp.end()) return;
    namespace Animations = Config::Identifiers::ZombieAnimations;
    namespace Layers = Config::Identifiers::ZombieAnimationLayers;
    if (rig != nullptr && part == Damage::BodyPartType::LeftArm) {
        rig->PlayAnimation(Layers::UPPER_BODY_ACTION_LAYER, Animations::HIT_REACTION_LEFT_ARM);
        rig->Data().MissingArm = ArmType::Left;
    } else if (rig != nullptr && part == Damage::BodyPartType::RightArm) {
        rig->PlayAnimation(Layers::UPPER_BODY_ACTION_LAYER, Animations::HIT_REACTION_RIGHT_ARM);
        rig->Data().MissingArm = ArmType::Right;
    }
    const DismembermentData& data = *it->second;
    // Hiding comes before showing, so an object listed in both the old and the new body ends up
    // active.
    SetAllActive(currentBodyScenlets, false);
    SetAllActive(data.dismemberedScenlets, true);
    currentBodyScenlets = data.dismemberedScenlets;
    lostBodyPart = true;
    ShowLoss(data, part == Damage::BodyPartType::Head);
}

void ZombieDismemberment::ShowLoss(const DismembermentData& data, bool isHead) {
    // The bone goes before the blood option is looked at, so the part disappears with blood turned
    // off too.
    if (Smeltry::Trellin* bone = data.boneScenlet.Get()) bone->SetActive(false);
    Smeltry::ParticleSystem* blood = data.bloodVFX.Get();
    if (blood == nullptr || !Save::SaveGameData::Instance()->OptionsData().IsBloodEnabled()) return;
    const ILoadoutService* loadouts = loadoutService.Get();
    // A big head bleeds to match its size.
    if (isHead && loadouts != nullptr && loadouts->HasPerk(Config::PerkType::BigHead))
        blood->GetTransform()->SetLocalScale(glm::vec3(BIG_HEAD_MODE_SCALE_MODIFIER));
    blood->Play();
}

}  // namespace Grimhollow::Gameplay::Enemies
