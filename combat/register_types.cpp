#include "combat/register_types.h"

#include "combat/damage/body_part.h"
#include "combat/damage/body_part_type.h"
#include "combat/damage/health_pool.h"
#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_logic.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/enemies/zombie_type.h"
#include "combat/guns/ghost_item.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_holdable.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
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

    {
        using namespace Grimhollow::Gameplay::Weapons;
        registry.Register<GhostItem>();
        registry.Register<MagazineScanner>();
        registry.Register<MagazineReloader>();
        registry.Register<Gun>();
        registry.Register<GunHoldable>();
    }
}

}  // namespace Grimhollow
