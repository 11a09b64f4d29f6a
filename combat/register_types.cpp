/*
 * Makes the combat classes and enums known to the engine's type registry. The one function keeps
 * no state of its own: its entries go to the shared registry instance, in blocks that mostly
 * follow the namespaces. Enums are given as pairs of value and name, classes by their type alone,
 * with fields named in the class's own Describe, as SingleCartridgeGun does. A last call has
 * misplaced zombie parts reported as their scene loads. A new type needs its header included here
 * and a line in the block of its namespace.
 */
#include "combat/register_types.h"

#include "combat/ai/zombie_actions.h"
#include "combat/ai/zombie_decisions.h"
#include "combat/ai/zombie_state.h"
#include "combat/ai/zombie_state_controller.h"
#include "combat/ai/zombie_state_map.h"
#include "combat/animation/animation_audio_callback_receiver.h"
#include "combat/animation/animation_group.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/animation/animation_system.h"
#include "combat/animation/dynamic_float.h"
#include "combat/damage/abstract_throwable_behaviour.h"
#include "combat/damage/body_part.h"
#include "combat/damage/body_part_type.h"
#include "combat/damage/explosion_behaviour.h"
#include "combat/damage/explosion_target.h"
#include "combat/damage/explosion_trigger.h"
#include "combat/damage/grenade_behaviour.h"
#include "combat/damage/health_pool.h"
#include "combat/damage/smeltry_event_explosion_receiver.h"
#include "combat/enemies/death_animation.h"
#include "combat/enemies/dismemberment_data.h"
#include "combat/enemies/dunderkin_death_behaviour.h"
#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/grounded_sensor.h"
#include "combat/enemies/nav_mesh_navigator.h"
#include "combat/enemies/obstacle.h"
#include "combat/enemies/special/boss_dialogue_handler.h"
#include "combat/enemies/special/boss_visual.h"
#include "combat/enemies/special/scream_action.h"
#include "combat/enemies/special/zombie_blood_hit_behaviour.h"
#include "combat/enemies/special/zombie_boss_armor_bar.h"
#include "combat/enemies/special/zombie_boss_armor_indicator.h"
#include "combat/enemies/special/zombie_boss_behaviour.h"
#include "combat/enemies/special/zombie_crawling_behaviour.h"
#include "combat/enemies/special/zombie_dodge_animation_behaviour.h"
#include "combat/enemies/special/zombie_downed_state_receiver.h"
#include "combat/enemies/special/zombie_hit_reaction_behaviour.h"
#include "combat/enemies/special/zombie_knockdown_behaviour.h"
#include "combat/enemies/special/zombie_projectile.h"
#include "combat/enemies/special/zombie_pumpkin_head.h"
#include "combat/enemies/special/zombie_pushback_behaviour.h"
#include "combat/enemies/special/zombie_screamer_behaviour.h"
#include "combat/enemies/special/zombie_screamer_timer_gui.h"
#include "combat/enemies/special/zombie_set_down_state_on_enable.h"
#include "combat/enemies/special/zombie_slow_behaviour.h"
#include "combat/enemies/special/zombie_throwing_behaviour.h"
#include "combat/enemies/special/zombie_weak_spot.h"
#include "combat/enemies/special/zombie_weak_spot_animator.h"
#include "combat/enemies/special_task_zombie.h"
#include "combat/enemies/stop_particle_on_zombie_death.h"
#include "combat/enemies/zombie_activation_behaviour.h"
#include "combat/enemies/zombie_animation_audio_callback_receiver.h"
#include "combat/enemies/zombie_attack_behaviour.h"
#include "combat/enemies/zombie_audio.h"
#include "combat/enemies/zombie_buffer_behaviour.h"
#include "combat/enemies/zombie_custom_animation_behaviour.h"
#include "combat/enemies/zombie_custom_hat.h"
#include "combat/enemies/zombie_death_behaviour.h"
#include "combat/enemies/zombie_dismemberment.h"
#include "combat/enemies/zombie_distance_audio_warning.h"
#include "combat/enemies/zombie_flying_collision.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_kill_switch_behaviour.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_loot_dropper.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_part.h"
#include "combat/enemies/zombie_rage_behaviour.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_root_motion_control.h"
#include "combat/enemies/zombie_setup.h"
#include "combat/enemies/zombie_sockets.h"
#include "combat/enemies/zombie_time_scale.h"
#include "combat/enemies/zombie_type.h"
#include "combat/enemies/zombie_visual.h"
#include "combat/enemies/zombie_waypoint_path.h"
#include "combat/guns/abstract_player_delta_animator.h"
#include "combat/guns/automatic_gun.h"
#include "combat/guns/automatic_gun_animator.h"
#include "combat/guns/collision_laser.h"
#include "combat/guns/double_barrel_shotgun.h"
#include "combat/guns/double_barrel_shotgun_animator.h"
#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_breaker.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/gun_laser.h"
#include "combat/guns/gun_recoil.h"
#include "combat/guns/gun_sound_switch.h"
#include "combat/guns/gun_stabilizer.h"
#include "combat/guns/gun_visuals_behaviour.h"
#include "combat/guns/magazine.h"
#include "combat/guns/magazine_ammo_animator.h"
#include "combat/guns/magazine_animator.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "combat/guns/revolver_animator.h"
#include "combat/guns/revolver_gun.h"
#include "combat/guns/semi_auto_pistol.h"
#include "combat/guns/semi_auto_pistol_animator.h"
#include "combat/guns/semi_auto_shotgun.h"
#include "combat/guns/semi_auto_shotgun_animator.h"
#include "combat/guns/single_cartridge_animator.h"
#include "combat/guns/single_cartridge_gun.h"
#include "combat/guns/uzi_sub_machine_gun.h"
#include "combat/guns/uzi_sub_machine_gun_animator.h"
#include "combat/targets/basic_shooting_target.h"
#include "combat/targets/collider_material_provider.h"
#include "combat/targets/css_trigger_shooting_target.h"
#include "combat/targets/play_sound_event_on_destroy.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/ammo_indicator.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/bullet_hit_receiver.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/bullet_impact_sfx.h"
#include "combat/weapons/bullet_target.h"
#include "combat/weapons/bullet_target_impact_particle.h"
#include "combat/weapons/bullet_visualiser.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/impact_feedback_service.h"
#include "combat/weapons/resetable_object.h"
#include "combat/weapons/shell.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

// Each inner block has a scope of its own, so its using-directive ends with it. That lets short
// names such as Action, State and PlayMode be used in one block without being visible in the next.
// Types entered between the blocks are written out from Gameplay on, which is enough because the
// function itself lies in Grimhollow.
void RegisterCombatTypes() {
    // Held by reference, so that the entries reach the shared registry and not a copy of it.
    auto& registry = Smeltry::TypeRegistry::Instance();
    registry.Register<Gameplay::Targets::BasicShootingTarget>();

    {
        using namespace Grimhollow::Gameplay::Damage;
        // Each pair ties a value to the name it is registered under. The pairs are written by hand
        // and nothing derives them from the enum, so a new body part compiles without a line here
        // but has no name in the registry until one is added.
        registry.RegisterEnum<BodyPartType>({{BodyPartType::Head, "Head"},
                                             {BodyPartType::Torso, "Torso"},
                                             {BodyPartType::RightArm, "RightArm"},
                                             {BodyPartType::LeftArm, "LeftArm"},
                                             {BodyPartType::RightLeg, "RightLeg"},
                                             {BodyPartType::LeftLeg, "LeftLeg"},
                                             {BodyPartType::WeakPoint, "WeakPoint"}});
        // Classes pass nothing but their type. A renamed or added field is therefore changed in
        // the class's Describe and not in this list.
        registry.Register<BodyPart>();
        registry.Register<HealthPool>();
        registry.Register<ExplosionTarget>();
        registry.Register<ExplosionBehaviour>();
        registry.Register<ExplosionTrigger>();
        registry.Register<SmeltryEventExplosionReceiver>();
        registry.Register<AbstractThrowableBehaviour>();
        registry.Register<GrenadeBehaviour>();
    }

    {
        using namespace Grimhollow::Gameplay::Animation;
        // Two of these names differ only by "Between". Swapping them would still compile and would
        // exchange the two meanings without any error.
        registry.RegisterEnum<FloatType>({{FloatType::Constant, "Constant"},
                                          {FloatType::RandomBetween2Values, "RandomBetween2Values"},
                                          {FloatType::Random2Values, "Random2Values"}});
        registry.RegisterEnum<AnimationType>({{AnimationType::Clip, "Clip"},
                                              {AnimationType::LinearMixer, "LinearMixer"},
                                              {AnimationType::DirectionalMixer, "DirectionalMixer"}});
        registry.RegisterEnum<PlayMode>({{PlayMode::Random, "Random"}, {PlayMode::Sequential, "Sequential"}});
        registry.Register<DynamicFloat>();
        registry.Register<AnimationEvent>();
        registry.Register<AnimationData>();
        registry.Register<AnimationGroup>();
        registry.Register<AnimationMapData>();
        registry.Register<AnimationMap>();
        registry.Register<LayerParameter>();
        registry.Register<AnimationLayer>();
        registry.Register<AnimationSystem>();
        registry.Register<AnimationAudioCallbackReceiver>();
    }

    {
        using namespace Grimhollow::Gameplay::AI;
        // Name and value are tied together within a pair and not by their place in the list, so a
        // new comparison can be put next to the one it resembles.
        registry.RegisterEnum<ComparisonType>({{ComparisonType::LessThanOrEqual, "LessThanOrEqual"},
                                               {ComparisonType::LessThan, "LessThan"},
                                               {ComparisonType::GreaterThanOrEqual, "GreaterThanOrEqual"},
                                               {ComparisonType::GreaterThan, "GreaterThan"},
                                               {ComparisonType::Equals, "Equals"}});
        // This is the AI namespace's Action, found through the block's directive, and not the
        // Smeltry::Action that the gun animators take as a callback. The directive makes names
        // visible as if they stood in Grimhollow itself, so a type called Action declared directly
        // there would make this line ambiguous.
        registry.Register<Action>();
        registry.Register<NavigateToTargetAction>();
        registry.Register<SetScenletActiveAction>();
        registry.Register<PlayAnimationAction>();
        registry.Register<DisableBehaviourAction>();
        registry.Register<PlayAudioAction>();
        registry.Register<AttackAction>();
        registry.Register<Decision>();
        registry.Register<TargetDistanceCalculationDecision>();
        registry.Register<HealthCalculationDecision>();
        registry.Register<HasTargetDecision>();
        // Transition and State are as general as Action and depend on the directive in the same
        // way; moved out of this block they would need their full names.
        registry.Register<Transition>();
        registry.Register<State>();
        registry.Register<ZombieStateMap>();
        registry.Register<ZombieStateController>();
    }

    {
        using namespace Grimhollow::Gameplay::Enemies;
        // The weak-spot zombie is "WeakSpot" here, while the body part in the damage block is
        // "WeakPoint". The two strings belong to different enums and cannot stand in for each
        // other.
        registry.RegisterEnum<ZombieType>({{ZombieType::Normal, "Normal"},
                                           {ZombieType::Tough, "Tough"},
                                           {ZombieType::Feral, "Feral"},
                                           {ZombieType::Buffer, "Buffer"},
                                           {ZombieType::Screamer, "Screamer"},
                                           {ZombieType::WeakSpot, "WeakSpot"},
                                           {ZombieType::Crawling, "Crawling"},
                                           {ZombieType::Dunderkin, "Dunderkin"},
                                           {ZombieType::Unique, "Unique"},
                                           {ZombieType::Cinematic, "Cinematic"},
                                           {ZombieType::Boss, "Boss"}});
        // "None" appears in this enum and again in ActivationType. The enum is the template
        // argument of the call, so the same word names a separate value in each.
        registry.RegisterEnum<ArmType>(
            {{ArmType::None, "None"}, {ArmType::Left, "Left"}, {ArmType::Right, "Right"}});
        // "Default" and "None" are two values of their own here, so neither can be used to mean
        // the other.
        registry.RegisterEnum<ActivationType>({{ActivationType::Default, "Default"},
                                               {ActivationType::None, "None"},
                                               {ActivationType::BulletHit, "BulletHit"},
                                               {ActivationType::BulletFired, "BulletFired"}});
        registry.Register<ZombieRig>();
        registry.Register<ZombieLogic>();
        registry.Register<ZombieHealth>();
        registry.Register<ZombieTimeScale>();
        registry.Register<ZombieActivationBehaviour>();
        registry.Register<ZombieSetup>();
        // No include is named after this type, so it arrives with one of the other headers. Before
        // removing an include that seems unused, check that no line in this function depends on
        // it.
        registry.Register<BodyPartBulletTargets>();
        registry.Register<ZombieVisual>();
        registry.Register<ZombieAudio>();
        registry.Register<CustomStateChangeAnimationData>();
        registry.Register<ZombieCustomAnimationBehaviour>();
        registry.Register<NavMeshNavigator>();
        registry.Register<ZombieAttackBehaviour>();
        registry.Register<ZombieDistanceAudioWarning>();
        registry.Register<ZombieSocket>();
        registry.Register<ZombieSockets>();
        registry.Register<ZombieCustomHat>();
        registry.Register<ZombieAnimationAudioCallbackReceiver>();
        registry.Register<DynamicAvoidanceService>();
        registry.Register<Obstacle>();
        // Entered with Register and not RegisterEnum, so it gets no list of value names, unlike
        // ScreamerMovementType in the next block.
        registry.Register<MovementType>();
        registry.Register<ZombieMotor>();
        registry.Register<ZombieRootMotionControl>();
        registry.Register<ZombieWaypointPath>();
        registry.Register<GroundedSensor>();
        registry.Register<ZombieFlyingCollision>();
        registry.Register<ZombieKillSwitchBehaviour>();
        registry.Register<DeathAnimation>();
        registry.Register<ZombieDeathBehaviour>();
        registry.Register<DismembermentData>();
        registry.Register<ZombieDismemberment>();
        registry.Register<DunderkinDeathBehaviour>();
        registry.Register<ZombieLootDropper>();
        registry.Register<StopParticleOnZombieDeath>();
        registry.Register<SpecialTaskZombie>();
        registry.Register<ZombieRageBehaviour>();
        registry.Register<ZombieBufferBehaviour>();
    }

    {
        using namespace Grimhollow::Gameplay::Enemies;
        // This block opens the same namespace as the one before, so the split makes no difference
        // to name lookup. It follows the folders: the types here have their headers in
        // combat/enemies/special, those above in combat/enemies.
        registry.Register<ZombieHitReactionBehaviour>();
        registry.Register<ZombieKnockdownBehaviour>();
        registry.Register<ZombieSlowBehaviour>();
        registry.Register<ZombieDownedStateReceiver>();
        registry.Register<ZombieSetDownStateOnEnable>();
        registry.Register<ZombieWeakSpot>();
        registry.Register<ZombiePushbackBehaviour>();
        registry.Register<ZombieBloodHitBehaviour>();
        registry.Register<ZombieDodgeAnimationBehaviour>();
        registry.Register<ZombiePumpkinHead>();
        registry.Register<ZombieCrawlingBehaviour>();
        registry.Register<ZombieWeakSpotAnimator>();
        // The two scream enums are entered just ahead of the screamer classes. The other blocks
        // likewise put their enums before their classes, so that an enum is already known when a
        // class that uses it is added.
        registry.RegisterEnum<ScreamType>(
            {{ScreamType::Short, "Short"}, {ScreamType::Medium, "Medium"}, {ScreamType::Long, "Long"}});
        registry.RegisterEnum<ScreamerMovementType>({{ScreamerMovementType::Walk, "Walk"},
                                                     {ScreamerMovementType::Run, "Run"},
                                                     {ScreamerMovementType::Idle, "Idle"}});
        registry.Register<ScreamAction>();
        registry.Register<ZombieScreamerBehaviour>();
        registry.Register<ZombieScreamerTimerGui>();
        using ProjectileResult = ZombieProjectile::ProjectileResult;
        // The enum is nested in ZombieProjectile, and a directive for a namespace does not reach
        // into a class, hence the alias above. The alias is only a local short name; the type
        // handed to the registry is the nested enum itself.
        registry.RegisterEnum<ProjectileResult>(
            {{ProjectileResult::MissedTarget, "MissedTarget"},
             {ProjectileResult::HitTarget, "HitTarget"},
             {ProjectileResult::FlightIntercepted, "FlightIntercepted"},
             {ProjectileResult::DestroyedBeforeLaunch, "DestroyedBeforeLaunch"}});
        registry.Register<ZombieProjectile>();
        registry.Register<ZombieThrowingBehaviour>();
        registry.Register<ZombieBossBehaviour>();
        registry.Register<ZombieBossArmorBar>();
        registry.Register<ZombieBossArmorIndicator>();
        registry.Register<BossDialogueHandler>();
        registry.Register<BossVisual>();
    }

    // These two services belong to the Weapons namespace but stand ahead of its block, so they are
    // written out.
    registry.Register<Gameplay::Weapons::ImpactFeedbackService>();
    registry.Register<Gameplay::Weapons::BulletImpactService>();

    {
        using namespace Grimhollow::Gameplay::Weapons;
        // Another type without an include of its own name; it comes in with one of the gun
        // headers.
        registry.Register<GunHologramShaderProperties>();
        registry.Register<GhostItem>();
        registry.Register<ResetableObject>();
        registry.Register<Ammo>();
        // A Cartridge is also an Ammo, as LoadedAmmo in SingleCartridgeGun returns one for the
        // other, so Ammo is entered first.
        registry.Register<Cartridge>();
        registry.Register<Shell>();
        registry.Register<Bullet>();
        registry.Register<BulletTarget>();
        registry.Register<BulletHitReceiver>();
        registry.Register<MagazineAnimator>();
        registry.Register<MagazineAmmoAnimator>();
        registry.Register<Magazine>();
        registry.Register<MagazineScanner>();
        registry.Register<MagazineReloader>();
        // Parents come before their children here: Gun, then SingleCartridgeGun, then
        // UziSubMachineGun further down. Adding a new kind of gun below its parent keeps the
        // registry from ever holding a child whose parent is not yet entered.
        registry.Register<Gun>();
        // This class leaves Animator and HandleOnFireComplete pure virtual, so no object of
        // exactly this type can exist. Its entry stands for the fields its kinds have in common,
        // the launch point and the case's velocity.
        registry.Register<SingleCartridgeGun>();
        registry.Register<GunVisualsBehaviour>();
        // The animators follow the same parent-first order: this class, then
        // SingleCartridgeAnimator, then the animators of the single guns.
        registry.Register<AbstractPlayerDeltaAnimator>();
        // Abstract like SingleCartridgeGun, since each kind has to supply FireCallbackIdentifier
        // and PlayFireAnimation. The class still serves for lookup: a component of either kind can
        // be fetched from its object through this type.
        registry.Register<SingleCartridgeAnimator>();
        registry.Register<SemiAutoPistolAnimator>();
        // Its Describe names no fields. The trigger offsets and the smoke delay are members of
        // SingleCartridgeAnimator, so a change to them concerns that class's Describe.
        registry.Register<UziSubMachineGunAnimator>();
        registry.Register<SemiAutoShotgunAnimator>();
        registry.Register<DoubleBarrelShotgunAnimator>();
        registry.Register<SemiAutoPistol>();
        registry.Register<DoubleBarrelShotgun>();
        // Its Describe names the field "animator", which refers to an UziSubMachineGunAnimator.
        // That type is already entered above, so the gun's entry does not point to an unknown one.
        registry.Register<UziSubMachineGun>();
        registry.Register<RevolverAnimator>();
        registry.Register<RevolverGun>();
        registry.Register<SemiAutoShotgun>();
        registry.Register<AutomaticGunAnimator>();
        // Entered right after its animator; the other guns in this block also come later than the
        // animators named after them.
        registry.Register<AutomaticGun>();
        registry.Register<GunRecoil>();
        registry.Register<GunHoldable>();
        registry.Register<GunStabilizer>();
        registry.Register<GunSoundSwitch>();
        registry.Register<CollisionLaser>();
        registry.Register<GunLaser>();
        registry.Register<AmmoIndicator>();
        registry.Register<BulletImpactSfx>();
        registry.Register<BulletVisualiser>();
        registry.Register<BulletTargetImpactParticle>();
        registry.Register<Bullet>();
        registry.Register<GunBreaker>();
        registry.Register<Gameplay::ColliderMaterialProvider>();
        registry.Register<BulletTarget>();
    }

    // Targets and the small world objects that answer bullets or their own end.
    registry.Register<Gameplay::Targets::BasicShootingTarget>();
    // Written out in full because the blocks and their directives have ended by this point.
    registry.Register<Gameplay::Targets::CssTriggerShootingTarget>();
    registry.Register<Gameplay::ColliderMaterialProvider>();
    // The header lies in combat/targets but the type is in the Audio namespace, so the folder of a
    // header does not tell which qualifier a line here needs.
    registry.Register<Gameplay::Audio::PlaySoundEventOnDestroy>();

    // A misplaced zombie part is a content mistake: said as its scene loads, not found mid-fight.
    Gameplay::Enemies::ZombiePart::CheckEveryLoadedScene();
}

}  // namespace Grimhollow
