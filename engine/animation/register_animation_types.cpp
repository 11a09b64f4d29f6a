#include "engine/animation/register_animation_types.h"

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_player.h"
#include "engine/animation/animation_transition.h"
#include "engine/animation/animator.h"
#include "engine/animation/body_mask.h"
#include "engine/animation/skeleton_definition.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

void RegisterAnimationTypes(TypeRegistry& registry) {
    registry.Register<StateMachineBehaviour>();
    registry.Register<Animator>();

    registry.Register<ClipEvent>();
    registry.Register<ClipCurve>();
    registry.Register<AnimationClip>();
    registry.Register<BodyMask>();
    registry.Register<SkeletonDefinition>();
    registry.RegisterEnum<FadeMode>(
        {{FadeMode::FixedSpeed, "FixedSpeed"}, {FadeMode::FixedDuration, "FixedDuration"}});
    registry.Register<AnimationTransition>();
    registry.Register<ClipTransition>();
    registry.Register<LinearMixerChild>();
    registry.Register<LinearMixerTransition>();
    registry.Register<DirectionalMixerChild>();
    registry.Register<DirectionalMixerTransition>();
    registry.Register<AnimationPlayer>();
}

}  // namespace Smeltry
