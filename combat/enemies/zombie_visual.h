/*
 * Declares a zombie model's authored data and the lookups made from it. The public fields are the
 * input; Awake copies the body part list into private maps and a flat renderer list, which other
 * code reads through const accessors. Those accessors return empty collections until Awake has
 * run. The rig and the loadout service are held as references, and both are checked for null
 * before use.
 */
#pragma once

#include <map>
#include <vector>
#include "combat/enemies/zombie_part.h"
#include "engine/reflect/type_registry.h"

#include "combat/animation/animation_map.h"
#include "combat/damage/body_part_type.h"
#include "combat/weapons/bullet_target.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/animation/skeleton_definition.h"
#include "engine/object/ref.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/utils/ranged_value.h"

namespace Grimhollow::Gameplay {
class LoadoutService;
}

namespace Grimhollow::Gameplay::Enemies {

class ZombieRig;

// A body part's hit targets and renderers. The hit targets are the part's colliders until the
// bullets' own target component comes with the guns.
struct BodyPartBulletTargets {
    SMELTRY_TYPE(BodyPartBulletTargets, void)

  public:
    static void Describe(Smeltry::TypeBuilder<BodyPartBulletTargets>& t);

    // Entries left at this default clash: two of them in one visual make Awake throw for a
    // duplicate key.
    Damage::BodyPartType bodyPartType = Damage::BodyPartType::Torso;
    std::vector<Smeltry::Ref<Weapons::BulletTarget>> bulletTargets;
    // May be empty, for a part that can be hit but has nothing of its own to draw.
    std::vector<Smeltry::Ref<Smeltry::Renderer>> renderers;
};

// One model variant of a zombie under its logic: hit targets and renderers per body part, the
// skeleton its animations are authored for, the maps it can animate with, its head and its voice.
class ZombieVisual final : public Smeltry::Cogwork,
                           public ZombiePart,
                           public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(ZombieVisual, Smeltry::Cogwork)

  public:
    // Applied to all three axes of the head's local scale.
    static constexpr float BIG_HEAD_MODE_SCALE_MODIFIER = 1.9f;
    static constexpr const char* SET_ZOMBIE_BIG_HEAD_ON = "SET_ZOMBIE_BIG_HEAD_ON";

    using Targets = std::vector<Smeltry::Ref<Weapons::BulletTarget>>;
    using Renderers = std::vector<Smeltry::Ref<Smeltry::Renderer>>;

    static void Describe(Smeltry::TypeBuilder<ZombieVisual>& t);

    const Tarsk::Utils::RangedValue& HeightMultiplier() const { return heightMultiplier; }
    Smeltry::Transform* ZombieHeadTransform() const { return zombieHeadTransform.Get(); }
    Smeltry::Trellin* RootReference() const { return rootReference.Get(); }
    Smeltry::Collider* Collision() const { return collision.Get(); }
    const Utils::VellumDropdowns::WiseSwitch& ZombieTypeSwitch() const { return zombieTypeSwitch; }
    // Follows the order of bodyPartBulletTargets, part by part. A renderer listed under two parts
    // appears twice.
    const Renderers& AllRenderers() const { return allRenderers; }
    const std::map<Damage::BodyPartType, Targets>& BulletTargetLookUp() const { return bulletTargetLookUp; }
    // Holds only parts that have renderers, so look a part up with find and expect it to be
    // missing, even when BulletTargetLookUp has it.
    const std::map<Damage::BodyPartType, Renderers>& RendererLookUp() const { return rendererLookUp; }

    void HandleDependencyInjectionComplete() override;

    // Read once, in Awake. Later changes do not reach the lookups, which hold copies of the lists.
    std::vector<BodyPartBulletTargets> bodyPartBulletTargets;
    // Candidates for the rig's animation map; one is drawn at random in Awake when the rig has
    // none yet.
    std::vector<Smeltry::Ref<Animation::AnimationMap>> animationMaps;
    // Passed to the rig's animation player in Awake, so its animations play on this model's
    // skeleton.
    Smeltry::Ref<Smeltry::SkeletonDefinition> animatorAvatar;
    // Ten percent either side of the authored height by default. This class only hands the range
    // out and does not apply it.
    Tarsk::Utils::RangedValue heightMultiplier{0.9f, 1.1f};
    Smeltry::Ref<Smeltry::Transform> zombieHeadTransform;
    Smeltry::Ref<Smeltry::Trellin> rootReference;
    Smeltry::Ref<Smeltry::Collider> collision;
    Utils::VellumDropdowns::WiseSwitch zombieTypeSwitch;

  protected:
    void Awake() override;
    void Start() override;

  private:
    Smeltry::Ref<LoadoutService> loadoutService;
    // Looked up among the parents in Awake, not authored. It stays null for a model placed outside
    // a rig.
    Smeltry::Ref<ZombieRig> zombieRig;
    Renderers allRenderers;
    std::map<Damage::BodyPartType, Targets> bulletTargetLookUp;
    std::map<Damage::BodyPartType, Renderers> rendererLookUp;
};

}  // namespace Grimhollow::Gameplay::Enemies
