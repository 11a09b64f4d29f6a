#include "combat/register_types.h"

#include "combat/animation/animation_group.h"
#include "combat/animation/animation_layer.h"
#include "combat/animation/animation_map.h"
#include "combat/animation/animation_system.h"
#include "combat/animation/dynamic_float.h"
#include "combat/damage/body_part.h"
#include "combat/damage/body_part_type.h"
#include "combat/damage/health_pool.h"
#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_type.h"
#include "combat/weapons/bullet_impact_service.h"
#include "combat/weapons/impact_feedback_service.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow {

void RegisterCombatTypes() {
    auto& registry = Smeltry::TypeRegistry::Instance();

    {
        using namespace Grimhollow::Gameplay::Damage;
        registry.RegisterEnum<BodyPartType>({{BodyPartType::Head, "Head"},
                                             {BodyPartType::Torso, "Torso"},
                                             {BodyPartType::RightArm, "RightArm"},
                                             {BodyPartType::LeftArm, "LeftArm"},
                                             {BodyPartType::RightLeg, "RightLeg"},
                                             {BodyPartType::LeftLeg, "LeftLeg"},
                                             {BodyPartType::WeakPoint, "WeakPoint"}});
        registry.Register<BodyPart>();
        registry.Register<HealthPool>();
    }

    {
        using namespace Grimhollow::Gameplay::Animation;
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
    }

    {
        using namespace Grimhollow::Gameplay::Enemies;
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
        registry.Register<ZombieRig>();
        registry.Register<ZombieLogic>();
        registry.Register<ZombieHealth>();
        registry.Register<DynamicAvoidanceService>();
    }

    registry.Register<Gameplay::Weapons::ImpactFeedbackService>();
    registry.Register<Gameplay::Weapons::BulletImpactService>();
}

}  // namespace Grimhollow
