#pragma once

#include <cstdint>
#include <vector>
#include "engine/reflect/type_registry.h"

#include "combat/ai/zombie_state.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/animation/playback_state.h"
#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Animation {
class AnimationGroup;
}

namespace Grimhollow::Gameplay::Enemies {
class NavMeshNavigator;
class ZombieAttackBehaviour;
}  // namespace Grimhollow::Gameplay::Enemies

// The actions a zombie's states are built from.
namespace Grimhollow::Gameplay::AI {

// Walks the zombie's waypoint path when it has one, then (or else) to the player.
class NavigateToTargetAction final : public Action {
    SMELTRY_TYPE(NavigateToTargetAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<NavigateToTargetAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;
    void Exit(Enemies::ZombieRig& rig) override;

    Smeltry::Ref<Enemies::NavMeshNavigator> navMeshNavigator;
    bool navigateToPlayer = true;
    int currentWaypointIndex = 0;

  private:
    // Walks to the path's next point, each arrival starting the leg after it; past the end of a
    // path that does not loop, heads for the player.
    void WaypointStep(Enemies::ZombieRig& rig);
};

class SetScenletActiveAction final : public Action {
    SMELTRY_TYPE(SetScenletActiveAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<SetScenletActiveAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;

    std::vector<Smeltry::Ref<Smeltry::Trellin>> targets;
    bool activeState = false;
};

// Plays a group on entering, by the zombie's animation map or directly; may end it on leaving
// when it is still the layer's.
class PlayAnimationAction final : public Action {
    SMELTRY_TYPE(PlayAnimationAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayAnimationAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;
    void Exit(Enemies::ZombieRig& rig) override;

    bool useAnimationMap = true;
    std::uint32_t layer = 0;
    std::uint32_t animationType = 0;
    Smeltry::Ref<Animation::AnimationGroup> animationGroup;
    bool stopAnimationOnExitState = false;

  private:
    Smeltry::Ref<Smeltry::PlaybackState> torvelState;
};

class DisableBehaviourAction final : public Action {
    SMELTRY_TYPE(DisableBehaviourAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<DisableBehaviourAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;

    std::vector<Smeltry::Ref<Smeltry::Cogwork>> behaviours;
};

// The zombie's emote loop while in the state.
class PlayAudioAction final : public Action {
    SMELTRY_TYPE(PlayAudioAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<PlayAudioAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;
    void Exit(Enemies::ZombieRig& rig) override;

    Utils::VellumDropdowns::WiseSwitch akSwitch;
    Utils::VellumDropdowns::WiseEvent akEvent;
};

class AttackAction final : public Action {
    SMELTRY_TYPE(AttackAction, Action)

  public:
    static void Describe(Smeltry::TypeBuilder<AttackAction>& t);
    void Enter(Enemies::ZombieRig& rig) override;
    void Exit(Enemies::ZombieRig& rig) override;

    Smeltry::Ref<Enemies::ZombieAttackBehaviour> attackBehaviour;
};

}  // namespace Grimhollow::Gameplay::AI
