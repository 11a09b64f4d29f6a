/*
 * Adds the foundation types to the registry shared through TypeRegistry::Instance, in one straight
 * run with no conditions, so source order is registration order. Component and data types go in by
 * template argument alone, while enums also hand over a table pairing listed values with text
 * names. The distributive update types take another path: their own function receives the same
 * registry and adds them at its place in the run. Including a type's header is not enough; it
 * needs a line here or in that helper.
 */
#include "foundation/register_types.h"

#include "engine/reflect/type_registry.h"
#include "foundation/actions/abstract_action_collection.h"
#include "foundation/animation/animator_state_callback.h"
#include "foundation/animation/frame_rate_controller.h"
#include "foundation/animation/identifier_settings.h"
#include "foundation/animation/object_randomizer.h"
#include "foundation/di/dependency_container.h"
#include "foundation/game_utils/abstract_scanner.h"
#include "foundation/game_utils/material_reference.h"
#include "foundation/guid_reference/guid_reference_component.h"
#include "foundation/pooling/pooled_particle_system.h"
#include "foundation/scene_components/activate_on_scene_initialize.h"
#include "foundation/scene_components/basic_rotator.h"
#include "foundation/scene_components/enable_on_scene_initialize.h"
#include "foundation/scene_components/kill_time.h"
#include "foundation/scene_components/language_change_event.h"
#include "foundation/scene_components/nav_mesh_bake_group.h"
#include "foundation/scene_components/play_fx.h"
#include "foundation/scene_components/random_active_on_awake.h"
#include "foundation/scene_components/recording_camera.h"
#include "foundation/scene_components/rotate_to_direction.h"
#include "foundation/scene_components/set_active_on_quality_level.h"
#include "foundation/scenes/abstract_event_dispatcher_behaviour.h"
#include "foundation/scenes/scene_config.h"
#include "foundation/update/distributive_update_system.h"
#include "foundation/utils/abstract_transform_targetter.h"
#include "foundation/utils/billboarder.h"
#include "foundation/utils/distance_scaler.h"
#include "foundation/utils/fixed_axis_rotation_follower.h"
#include "foundation/utils/fixed_axis_transform_follower.h"
#include "foundation/utils/headset_camera_target_transform_provider.h"
#include "foundation/utils/ranged_value.h"
#include "foundation/utils/remap_value.h"
#include "foundation/utils/transform_follower.h"

namespace Grimhollow {

void RegisterFoundationTypes() {
    // Keep this a reference: the calls below, and the helper that is handed registry further down,
    // have to reach the shared instance.
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Sockwell::DependencyContainer>();
    registry.Register<Tarsk::SceneMagic::SceneInfo>();
    registry.Register<Tarsk::SceneMagic::SceneConfigComponent>();
    registry.Register<Tarsk::SceneMagic::SceneConfig>();
    // The table ties values to text, so adding, renaming or removing an enumerator needs a
    // matching edit here. The texts belong to this enum alone: ImmediateParent here and Parent in
    // ReceiverScope below are different strings and do not stand in for each other.
    registry.RegisterEnum<Tarsk::ReferenceMagic::Destination>(
        {{Tarsk::ReferenceMagic::Destination::Scene, "Scene"},
         {Tarsk::ReferenceMagic::Destination::Self, "Self"},
         {Tarsk::ReferenceMagic::Destination::ImmediateParent, "ImmediateParent"},
         {Tarsk::ReferenceMagic::Destination::Ancestors, "Ancestors"},
         {Tarsk::ReferenceMagic::Destination::DirectChildren, "DirectChildren"},
         {Tarsk::ReferenceMagic::Destination::AllChildren, "AllChildren"},
         {Tarsk::ReferenceMagic::Destination::Siblings, "Siblings"}});
    registry.Register<Tarsk::Utils::AsyncActions::ActionSequence>();
    registry.Register<Tarsk::Utils::AsyncActions::ParallelActions>();
    registry.Register<Tarsk::Utils::RangedValue>();
    registry.Register<Tarsk::Utils::RemapValue>();
    // The nested type gets an entry of its own, ahead of the component that encloses it.
    registry.Register<Grimhollow::Utils::GuidReference::GuidReferenceComponent::ReferencedObject>();
    registry.Register<Grimhollow::Utils::GuidReference::GuidReferenceComponent>();
    // Whatever this adds comes after GuidReferenceComponent and before AbstractScanner, so moving
    // the call moves those types through the order as a block.
    Tarsk::Utils::DistributiveUpdate::RegisterDistributiveUpdateTypes(registry);
    registry.Register<Grimhollow::Utils::AbstractScanner>();
    registry.Register<Grimhollow::Utils::MaterialReference>();
    registry.Register<Grimhollow::Utils::PooledParticleSystem>();
    // Self and Siblings also occur in Destination above, and None in Strategy below. The template
    // argument keeps the tables apart, as each is given for its own enum type.
    registry.RegisterEnum<Tarsk::Utils::ReceiverScope>(
        {{Tarsk::Utils::ReceiverScope::None, "None"},
         {Tarsk::Utils::ReceiverScope::InChildren, "InChildren"},
         {Tarsk::Utils::ReceiverScope::Self, "Self"},
         {Tarsk::Utils::ReceiverScope::Parent, "Parent"},
         {Tarsk::Utils::ReceiverScope::Siblings, "Siblings"}});
    registry.Register<Tarsk::Utils::AnimatorStateCallback>();
    registry.Register<Tarsk::Utils::FrameRateController>();
    registry.Register<Tarsk::Utils::ObjectRandomizer>();
    // ID and Category are unqualified, so lookup starts in Grimhollow and then tries the global
    // namespace. A new type of either name inside Grimhollow would be picked here over a global
    // one.
    registry.Register<ID>();
    registry.Register<Category>();
    registry.Register<IdentifierSettings>();

    // Transform targetters and followers.
    {
        namespace TT = Tarsk::Utils::TransformTargetComponents;
        using Strategy = TT::AbstractTransformTargetter::TargetSelectionStrategy;
        // Strategy shortens the nested enum's name inside this block only. The texts repeat the
        // enumerators' spelling, so they are identifiers and not labels for display.
        registry.RegisterEnum<Strategy>({{Strategy::None, "None"},
                                         {Strategy::SerializeTransform, "SerializeTransform"},
                                         {Strategy::FindTagged, "FindTagged"},
                                         {Strategy::ProviderComponent, "ProviderComponent"}});
        registry.RegisterEnum<TT::Billboarder::UpVector>(
            {{TT::Billboarder::UpVector::WorldUp, "WorldUp"},
             {TT::Billboarder::UpVector::TransformUp, "TransformUp"}});
        registry.Register<TT::AbstractTransformTargetter>();
        registry.Register<TT::Billboarder>();
        registry.Register<TT::DistanceScaler>();
        registry.Register<TT::TransformFollower>();
        // These four are in Grimhollow::Utils, not in the namespace behind TT, so they are written
        // in full.
        registry.Register<Grimhollow::Utils::FixedAxisFollower>();
        registry.Register<Grimhollow::Utils::FixedAxisTransformFollower>();
        registry.Register<Grimhollow::Utils::FixedAxisRotationFollower>();
        registry.Register<Grimhollow::Utils::HeadsetCameraTargetTransformProvider>();
    }

    // Small scene components.
    registry.Register<Grimhollow::Utils::EnableOnSceneInitialize>();
    registry.Register<Grimhollow::Utils::ActivateOnSceneInitialize>();
    registry.Register<Grimhollow::Utils::SetActiveOnQualityLevel>();
    registry.Register<Grimhollow::Utils::RandomActiveOnAwake>();
    registry.Register<Grimhollow::Utils::RotateToDirection>();
    registry.Register<Grimhollow::Utils::BasicRotator>();
    registry.Register<Grimhollow::Utils::RecordingCamera>();
    // Field names come from the component's own Describe, not from here: KillTime gives
    // KillDelayTime and BasicRotator gives axisSpeed.
    registry.Register<Grimhollow::Utils::KillTime>();
    registry.Register<Grimhollow::Utils::LanguageChangeEvent>();
    registry.Register<Grimhollow::Utils::NavMeshBakeGroup>();
    registry.Register<Grimhollow::Utils::PlayFX>();
}

}  // namespace Grimhollow
