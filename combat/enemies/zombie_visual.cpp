/*
 * Prepares a zombie's model in three steps. Awake finds the rig above it, turns the authored list
 * of body parts into lookups, and gives the rig's animation its skeleton and, if needed, a map.
 * Start then colours the rim of each renderer in those lookups with the logic's defaults. Once
 * injection is complete, the big head perk may enlarge the head. The last two steps depend on the
 * rig found in Awake and do nothing without it.
 */
#include "combat/enemies/zombie_visual.h"

#include "combat/animation/animation_system.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "foundation/utils/collection_extensions.h"
#include "mission/session/loadout_service.h"

namespace Grimhollow::Gameplay::Enemies {

void BodyPartBulletTargets::Describe(Smeltry::TypeBuilder<BodyPartBulletTargets>& t) {
    t.Field("bodyPartType", &BodyPartBulletTargets::bodyPartType);
    t.Field("bulletTargets", &BodyPartBulletTargets::bulletTargets);
    t.Field("renderers", &BodyPartBulletTargets::renderers);
}

void ZombieVisual::Describe(Smeltry::TypeBuilder<ZombieVisual>& t) {
    t.Inject("loadoutService", &ZombieVisual::loadoutService);
    t.Field("bodyPartBulletTargets", &ZombieVisual::bodyPartBulletTargets);
    t.Field("animationMaps", &ZombieVisual::animationMaps);
    t.Field("animatorAvatar", &ZombieVisual::animatorAvatar);
    t.Field("heightMultiplier", &ZombieVisual::heightMultiplier);
    t.Field("zombieHeadTransform", &ZombieVisual::zombieHeadTransform);
    t.Field("rootReference", &ZombieVisual::rootReference);
    t.Field("collision", &ZombieVisual::collision);
    t.Field("zombieTypeSwitch", &ZombieVisual::zombieTypeSwitch);
}

void ZombieVisual::Awake() {
    zombieRig = GetComponentInParent<ZombieRig>(true);
    for (const BodyPartBulletTargets& entry : bodyPartBulletTargets) {
        // Each body part may be listed once. A failed emplace leaves the first entry in place, and
        // the throw comes before the duplicate's renderers are added.
        if (!bulletTargetLookUp.emplace(entry.bodyPartType, entry.bulletTargets).second) {
            throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                             Smeltry::TypeRegistry::Instance().EnumName(entry.bodyPartType));
        }
        // A part without renderers gets no key in rendererLookUp, though it has one in
        // bulletTargetLookUp, so the two maps can differ in their keys.
        if (!entry.renderers.empty()) {
            rendererLookUp.emplace(entry.bodyPartType, entry.renderers);
            allRenderers.insert(allRenderers.end(), entry.renderers.begin(), entry.renderers.end());
        }
    }
    ZombieRig* rig = zombieRig.Get();
    // The lookups are already filled here, so they can be used even for a model without a rig.
    if (rig == nullptr) return;
    if (Animation::AnimationSystem* system = rig->AnimationSystem()) {
        if (Smeltry::AnimationPlayer* player = system->TorvelComponent())
            player->SetSkeleton(animatorAvatar.Get());
    }
    // A map the rig already has is kept; the random pick only fills a gap.
    if (rig->AnimationMap() == nullptr) {
        rig->SetAnimationMap(VORN::Utils::CollectionExtensions::Random(animationMaps).Get());
    }
}

void ZombieVisual::Start() {
    const ZombieRig* rig = zombieRig.Get();
    const ZombieLogic* logic = rig != nullptr ? rig->Logic() : nullptr;
    // The rim values come from the logic, so without one the materials keep what they were
    // authored with.
    if (logic == nullptr) return;
    for (const auto& [part, renderers] : rendererLookUp) {
        for (const Smeltry::Ref<Smeltry::Renderer>& renderer : renderers) {
            if (Smeltry::Renderer* r = renderer.Get()) {
                r->material().SetFloat("_RimPower", logic->DefaultRimPower());
                r->material().SetColor("_RimColor", logic->DefaultRimColor());
            }
        }
    }
}

void ZombieVisual::HandleDependencyInjectionComplete() {
    ZombieRig* rig = zombieRig.Get();
    const LoadoutService* loadout = loadoutService.Get();
    if (rig == nullptr || loadout == nullptr || !loadout->HasPerk(Config::PerkType::BigHead)) return;
    if (Smeltry::Transform* head = zombieHeadTransform.Get()) {
        // Sets the scale rather than multiplying it, so a second call leaves the head at 1.9
        // instead of growing it to 3.61. The authored scale is lost.
        head->SetLocalScale(glm::vec3(BIG_HEAD_MODE_SCALE_MODIFIER));
    }
    // Posted on the rig's object, and also when the model has no head transform to enlarge.
    Smeltry::AudioEngine::PostEvent(SET_ZOMBIE_BIG_HEAD_ON, rig->GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Enemies
