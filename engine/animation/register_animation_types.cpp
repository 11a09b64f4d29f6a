/*
 * Hands the animation types to a TypeRegistry, the enumerations with a text for each listed value
 * and the rest by type alone. Control runs straight through one function without branches, so the
 * order of the statements is the order in which the registry gets the types. The registry passed
 * in is the sole state touched, and nothing is kept here between calls.
 */
#include "engine/animation/register_animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animation_transition.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/animation/look_at_solver.h"
#include "engine/animation/skeleton_definition.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<StateMachineBehaviour>();
    // The texts are paired with their values by hand, so a value added to the enumeration has no
    // name here until a pair is added too.
    registry.RegisterEnum<AnimatorControllerParameterType>(
        {{AnimatorControllerParameterType::Int, "Int"},
         {AnimatorControllerParameterType::Bool, "Bool"},
         {AnimatorControllerParameterType::Trigger, "Trigger"}});
    registry.RegisterEnum<AnimatorConditionMode>({{AnimatorConditionMode::If, "If"},
                                                  {AnimatorConditionMode::IfNot, "IfNot"},
                                                  {AnimatorConditionMode::Greater, "Greater"},
                                                  {AnimatorConditionMode::Less, "Less"},
                                                  {AnimatorConditionMode::Equals, "Equals"},
                                                  {AnimatorConditionMode::NotEqual, "NotEqual"}});
    registry.Register<AnimatorControllerParameter>();
    registry.Register<AnimatorCondition>();
    registry.Register<AnimatorStateTransition>();
    // State is nested in AnimatorController and goes in before it, as the condition and the
    // transition do.
    registry.Register<AnimatorController::State>();
    registry.Register<AnimatorController>();
    registry.Register<Animator>();

    registry.Register<ClipEvent>();
    registry.Register<ClipCurve>();
    registry.Register<AnimationClip>();
    registry.Register<BodyMask>();
    registry.Register<SkeletonDefinition>();
    // The one enumeration of this second group, registered ahead of the transition types.
    registry.RegisterEnum<FadeMode>(
        {{FadeMode::FixedSpeed, "FixedSpeed"}, {FadeMode::FixedDuration, "FixedDuration"}});
    registry.Register<AnimationTransition>();
    registry.Register<ClipTransition>();
    registry.Register<LinearMixerChild>();
    registry.Register<LinearMixerTransition>();
    registry.Register<DirectionalMixerChild>();
    registry.Register<DirectionalMixerTransition>();
    registry.Register<AnimationPlayer>();
    registry.Register<LookAtSolver>();
}

}  // namespace Smeltry
