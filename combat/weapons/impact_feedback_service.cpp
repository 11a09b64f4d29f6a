/*
 * Prepares pooled blood effects for the player's guns and lends them out on request. Once
 * injection is complete it walks the guns and registers each effect template with a fresh pool,
 * from which RequestImpact then draws. When the dependencies are destroyed the pool goes too, so
 * requests before or after that span return null.
 */
#include "combat/weapons/impact_feedback_service.h"

#include "combat/guns/gun.h"
#include "core/config/gun_config.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay::Weapons {

ImpactFeedbackService::ImpactFeedbackService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

ImpactFeedbackService::~ImpactFeedbackService() = default;

void ImpactFeedbackService::Describe(Smeltry::TypeBuilder<ImpactFeedbackService>& t) {
    t.Inject("gunBehaviourAccessService", &ImpactFeedbackService::gunBehaviourAccessService);
}

void ImpactFeedbackService::HandleDependencyInjectionComplete() {
    // Created ahead of the early return, so the pool exists even when there is no gun behaviour to
    // read.
    impactPool = std::make_unique<Tarsk::Utils::Pooling::PrefabPool>();
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccessService.Get();
    const AbstractPlayerGunBehaviour* behaviour = access != nullptr ? access->GunBehaviour() : nullptr;
    if (behaviour == nullptr) return;
    for (const auto& entry : behaviour->Guns()) {
        const Gun* gun = entry.Get();
        const Config::GunConfig* config = gun != nullptr ? gun->GunConfig() : nullptr;
        if (config != nullptr) Register(config->BloodHitFeedbackPrefab().Get());
    }
}

void ImpactFeedbackService::Register(Smeltry::Trellin* effectTemplate) {
    // Guns may share an effect: two with the same template get one set of ten instances, not
    // twenty.
    if (effectTemplate == nullptr || impactPool->Find(effectTemplate->GetTransform()) != nullptr) return;
    auto config = std::make_shared<Tarsk::Utils::Pooling::PrefabPoolConfig>();
    config->OnInstantiated = [](Smeltry::Component* instance) {
        // Instances are kept through scene loads, so the pool does not lose them when the scene
        // changes.
        Smeltry::Object::DontDestroyOnLoad(instance->GetTrellin());
    };
    impactPool->RegisterPrefab(effectTemplate->GetTransform(), kInstancesPerEffect, config);
}

Smeltry::Trellin* ImpactFeedbackService::RequestImpact(Smeltry::Trellin* effectTemplate) {
    if (impactPool == nullptr || effectTemplate == nullptr) return nullptr;
    Smeltry::Transform* instance = impactPool->Create(effectTemplate->GetTransform());
    return instance != nullptr ? instance->GetTrellin() : nullptr;
}

void ImpactFeedbackService::HandleDependenciesDestroyed() {
    if (impactPool != nullptr) impactPool->Destroy();
    // The empty pointer is what makes later requests return null.
    impactPool.reset();
}

}  // namespace Grimhollow::Gameplay::Weapons
