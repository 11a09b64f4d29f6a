/*
 * Fills the shared type registry with the engine's own types in one straight run of calls, without
 * branches or loops. Classes and structs go in through Register, which is given the type as a
 * template argument alone, while enums go through RegisterEnum, which also takes a list of value
 * and name pairs. One group is handed on to RegisterAnimationTypes, called partway through with
 * the same registry so that its types land at that point in the order. Nothing is returned or kept
 * here: the registry holds the result.
 */
#include "engine/app/register_engine_types.h"

#include "engine/animation/register_animation_types.h"
#include "engine/audio/audio_components.h"
#include "engine/audio/audio_occlusion_emitter.h"
#include "engine/data/asset.h"
#include "engine/input/controller.h"
#include "engine/input/controller_map.h"
#include "engine/input/debug_information.h"
#include "engine/input/mapping_player.h"
#include "engine/math/animation_curve.h"
#include "engine/math/gradient.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/object/debug.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/lod_group.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pipeline_asset.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/timeline/exposed_reference.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/signal_receiver.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/base_raycaster.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/xr/input_device.h"
#include "engine/xr/tracked_pose_driver.h"
#include "engine/xr/xr_management.h"

namespace Smeltry {

// Nothing here finds types by itself: a new one needs its header among the includes and a call of
// its own below. Every call runs again on a second visit, as there is no "already done" flag here,
// so being able to repeat it rests on how the registry treats a type it already holds.
void RegisterEngineTypes() {
    // The reference matters: plain `auto` would ask for a copy, and whatever was registered on
    // that copy would never reach the shared instance.
    auto& registry = TypeRegistry::Instance();
    registry.Register<Object>();
    // Each pair ties a value to its text, and the text is a separate literal. Renaming an
    // enumerator in its header therefore breaks the build on the left half only: if Head were
    // renamed and just the compile error fixed, the value would still be registered as "Head". The
    // compiler does not report an enumerator left out of the braces either, so a new one has to be
    // added by hand.
    registry.RegisterEnum<XRNode>(
        {{XRNode::Head, "Head"}, {XRNode::LeftHand, "LeftHand"}, {XRNode::RightHand, "RightHand"}});
    registry.Register<TrackedPoseDriver>();
    // Every pair names a single enumerator. No pair is written for a combination, so Device
    // together with Floor gets no text of its own from this table.
    registry.RegisterEnum<TrackingOriginModeFlags>(
        {{TrackingOriginModeFlags::Unknown, "Unknown"},
         {TrackingOriginModeFlags::Device, "Device"},
         {TrackingOriginModeFlags::Floor, "Floor"},
         {TrackingOriginModeFlags::TrackingReference, "TrackingReference"},
         {TrackingOriginModeFlags::Unbounded, "Unbounded"}});
    registry.Register<Component>();
    registry.Register<Transform>();
    registry.Register<Cogwork>();
    registry.Register<Trellin>();
    registry.Register<Asset>();
    registry.Register<TextAsset>();
    // From here on, smaller types tend to come just before the type they are named with: Keyframe
    // before AnimationCurve, GradientColorKey before Gradient, EventCall before EventList, and
    // later LOD before LODGroup. Keep to this when adding such a pair.
    registry.Register<Keyframe>();
    registry.Register<AnimationCurve>();
    registry.Register<GradientColorKey>();
    registry.Register<Gradient>();
    registry.Register<EventCall>();
    registry.Register<EventList>();
    registry.Register<Sprite>();
    registry.Register<MaterialAsset>();
    // Runs to its end before ParticleSystem is registered, so whatever it adds sits between
    // MaterialAsset and ParticleSystem, and moving this line moves that whole group. Keyframe and
    // AnimationCurve are registered directly above, so look in both places when searching for a
    // type to do with animation.
    RegisterAnimationTypes(registry);
    registry.Register<ParticleSystem>();
    registry.Register<AudioInitializer>();
    registry.Register<AudioListener>();
    registry.Register<AudioOcclusionEmitter>();
    registry.Register<PlayableAsset>();
    registry.Register<ExposedReference>();
    registry.Register<TimelineClip>();
    registry.Register<SignalEmitter>();
    registry.Register<TimelineAsset>();
    registry.Register<DirectorReference>();
    // The value is spelled out in each pair, so the order inside the braces does not decide which
    // name belongs to which value: Paused could be listed first and would still be paired with
    // "Paused".
    registry.RegisterEnum<PlayState>(
        {{PlayState::Stopped, "Stopped"}, {PlayState::Playing, "Playing"}, {PlayState::Paused, "Paused"}});
    registry.Register<PlayableDirector>();
    registry.Register<SignalReaction>();
    registry.Register<SignalReceiver>();
    // ParticleSystem went in earlier, ahead of this enum and the next, whereas PlayState stands
    // before PlayableDirector. The list keeps no single rule on whether an enum or the class it is
    // named after comes first.
    registry.RegisterEnum<ParticleSystemStopAction>({{ParticleSystemStopAction::None, "None"},
                                                     {ParticleSystemStopAction::Disable, "Disable"},
                                                     {ParticleSystemStopAction::Destroy, "Destroy"},
                                                     {ParticleSystemStopAction::Callback, "Callback"}});
    registry.RegisterEnum<ParticleSystemStopBehavior>(
        {{ParticleSystemStopBehavior::StopEmittingAndClear, "StopEmittingAndClear"},
         {ParticleSystemStopBehavior::StopEmitting, "StopEmitting"}});

    // The general type goes in ahead of the box, sphere, capsule and mesh kinds. The same layout
    // returns below with Renderer, Graphic, BaseRaycaster and Selectable, so a new kind belongs
    // after its general type.
    registry.Register<Collider>();
    registry.Register<BoxCollider>();
    registry.Register<SphereCollider>();
    registry.Register<CapsuleCollider>();
    registry.Register<MeshCollider>();
    registry.Register<Rigidbody>();
    registry.RegisterEnum<ForceMode>({{ForceMode::Force, "Force"},
                                      {ForceMode::Acceleration, "Acceleration"},
                                      {ForceMode::Impulse, "Impulse"},
                                      {ForceMode::VelocityChange, "VelocityChange"}});
    registry.RegisterEnum<QueryTriggerInteraction>({{QueryTriggerInteraction::UseGlobal, "UseGlobal"},
                                                    {QueryTriggerInteraction::Ignore, "Ignore"},
                                                    {QueryTriggerInteraction::Collide, "Collide"}});
    // FreezePosition, FreezeRotation and FreezeAll have pairs of their own beside the six
    // single-axis names, which gives those wider settings a text as well. Other mixtures, such as
    // X position with Y rotation, have no pair here.
    registry.RegisterEnum<RigidbodyConstraints>({{RigidbodyConstraints::None, "None"},
                                                 {RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
                                                 {RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
                                                 {RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
                                                 {RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
                                                 {RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
                                                 {RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
                                                 {RigidbodyConstraints::FreezePosition, "FreezePosition"},
                                                 {RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
                                                 {RigidbodyConstraints::FreezeAll, "FreezeAll"}});
    registry.Register<Camera>();
    // Texts repeat from one enum to another: "None" is also used for ParticleSystemStopAction,
    // RigidbodyConstraints and Selectable::Transition, and "Left" and "Right" come again with
    // InputButton. A text therefore identifies a value only together with the enum given as the
    // template argument.
    registry.RegisterEnum<StereoTargetEyeMask>({{StereoTargetEyeMask::None, "None"},
                                                {StereoTargetEyeMask::Left, "Left"},
                                                {StereoTargetEyeMask::Right, "Right"},
                                                {StereoTargetEyeMask::Both, "Both"}});
    registry.RegisterEnum<LightProbeUsage>({{LightProbeUsage::Off, "Off"},
                                            {LightProbeUsage::BlendProbes, "BlendProbes"},
                                            {LightProbeUsage::UseProxyVolume, "UseProxyVolume"},
                                            {LightProbeUsage::CustomProvided, "CustomProvided"}});
    registry.Register<Renderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<SpriteMask>();
    registry.Register<LineRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<LOD>();
    registry.Register<LODGroup>();
    registry.RegisterEnum<SkinWeights>({{SkinWeights::OneBone, "OneBone"},
                                        {SkinWeights::TwoBones, "TwoBones"},
                                        {SkinWeights::FourBones, "FourBones"},
                                        {SkinWeights::Unlimited, "Unlimited"}});
    registry.RegisterEnum<AnisotropicFiltering>({{AnisotropicFiltering::Disable, "Disable"},
                                                 {AnisotropicFiltering::Enable, "Enable"},
                                                 {AnisotropicFiltering::ForceEnable, "ForceEnable"}});
    registry.Register<Shader>();
    registry.Register<Mesh>();
    registry.Register<MeshFilter>();
    registry.Register<RendererFeature>();
    registry.Register<RendererData>();
    registry.Register<RenderPipelineAsset>();
    // Stands with the UI types, ahead of Canvas and the widgets, and not beside Transform near the
    // top.
    registry.Register<RectTransform>();
    registry.RegisterEnum<RenderMode>({{RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                       {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                       {RenderMode::WorldSpace, "WorldSpace"}});
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Graphic>();
    registry.RegisterEnum<ImageType>({{ImageType::Simple, "Simple"},
                                      {ImageType::Sliced, "Sliced"},
                                      {ImageType::Tiled, "Tiled"},
                                      {ImageType::Filled, "Filled"}});
    registry.Register<Image>();
    // No header named after this type is included above, so its declaration arrives through
    // another one; the same goes for LOD and ColorBlock. An include that seems to match no line
    // here may still be needed for the build.
    registry.Register<RenderTexture>();
    registry.Register<RawImage>();
    registry.Register<Text>();
    registry.Register<BaseRaycaster>();
    registry.Register<GraphicRaycaster>();
    registry.Register<EventSystem>();
    registry.Register<BaseInputModule>();
    registry.RegisterEnum<InputButton>(
        {{InputButton::Left, "Left"}, {InputButton::Right, "Right"}, {InputButton::Middle, "Middle"}});
    registry.RegisterEnum<SelectionState>({{SelectionState::Normal, "Normal"},
                                           {SelectionState::Highlighted, "Highlighted"},
                                           {SelectionState::Pressed, "Pressed"},
                                           {SelectionState::Selected, "Selected"},
                                           {SelectionState::Disabled, "Disabled"}});
    // Transition is a member of Selectable, so naming it takes the full class definition; a
    // forward declaration would not be enough. The enum is registered before the class that
    // contains it.
    registry.RegisterEnum<Selectable::Transition>({{Selectable::Transition::None, "None"},
                                                   {Selectable::Transition::ColorTint, "ColorTint"},
                                                   {Selectable::Transition::SpriteSwap, "SpriteSwap"}});
    // ColorBlock and SpriteState go in before Selectable, and DropdownOptionData likewise before
    // Dropdown.
    registry.Register<ColorBlock>();
    registry.Register<SpriteState>();
    registry.Register<Selectable>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<ToggleGroup>();
    registry.Register<Slider>();
    registry.Register<ScrollRect>();
    registry.Register<DropdownOptionData>();
    registry.Register<Dropdown>();
    registry.Register<InputField>();
    registry.Register<VerticalLayoutGroup>();

    registry.Register<Input::DebugInformation>();
    registry.RegisterEnum<Input::ControllerKind>({{Input::ControllerKind::Keyboard, "Keyboard"},
                                                  {Input::ControllerKind::Mouse, "Mouse"},
                                                  {Input::ControllerKind::Joystick, "Joystick"},
                                                  {Input::ControllerKind::Custom, "Custom"}});
    // The "Button" here is the text of a value within this enum. It is separate from the Button
    // class registered above, which goes in as a type.
    registry.RegisterEnum<Input::ElementType>(
        {{Input::ElementType::Axis, "Axis"}, {Input::ElementType::Button, "Button"}});
    // The doubled braces stay even for one entry: the outer pair is the list, the inner pair holds
    // the value and its name.
    registry.RegisterEnum<Input::UpdateLoopType>({{Input::UpdateLoopType::Update, "Update"}});
    registry.RegisterEnum<Input::InputActionEventType>(
        {{Input::InputActionEventType::ButtonJustPressed, "ButtonJustPressed"},
         {Input::InputActionEventType::ButtonPressed, "ButtonPressed"},
         {Input::InputActionEventType::ButtonJustReleased, "ButtonJustReleased"},
         {Input::InputActionEventType::AxisActive, "AxisActive"}});

    // The closing group. A type added after it leaves the position of everything above unchanged,
    // whereas one inserted further up shifts all that follow.
    registry.Register<NavMeshSourceMesh>();
    registry.Register<NavMeshSource>();
}

}  // namespace Smeltry
