/*
 * Turns a bullet's stop on a surface into a sound, a particle and a decal without instantiating
 * anything at the moment of the hit. Once the scene is initialised, CreatePools asks the player's
 * gun behaviour for its guns, and CreatePoolsFor fills one ring of particle systems and one of
 * decal renderers for each impact entry of a gun. A hit then takes the front of the matching ring,
 * moves it into place and puts it at the back again. The same handle also goes into an active ring
 * shared by the guns, which enforces the overall limits. The impact library must be set before the
 * pools are made.
 */
#include "combat/weapons/bullet_impact_service.h"

#include "combat/guns/gun.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/bullet_impact_data_library.h"
#include "core/config/content_library.h"
#include "core/startup/core_scene.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"

namespace Grimhollow::Gameplay::Weapons {

// Without a content library the impact library stays null. CreatePoolsFor and PlaySound then
// return quietly until SetImpactDataLibrary supplies one.
BulletImpactService::BulletImpactService() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    if (const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary()) {
        bulletImpactLibrary = library->BulletImpactDataLibrary();
    }
    // ImpactRing::Push drops the item while the ring has no slots, so without these two calls the
    // active counts would stay at 0 and the limits would never apply.
    activeParticlesQueue.Reserve(MAXIMUM_ACTIVE_PARTICLE_LIMIT);
    activeDecalsQueue.Reserve(MAXIMUM_ACTIVE_DECAL_LIMIT);
}

BulletImpactService::~BulletImpactService() = default;

void BulletImpactService::Describe(Smeltry::TypeBuilder<BulletImpactService>& t) {
    t.Inject("gunBehaviourAccess", &BulletImpactService::gunBehaviourAccess);
}

// Swaps only the handle. Pools already made keep their copies, while PlaySound reads the new
// library from its next call.
void BulletImpactService::SetImpactDataLibrary(Config::BulletImpactDataLibrary* library) {
    bulletImpactLibrary = library;
}

void BulletImpactService::HandleSceneInitialized() {
    CreatePools();
}

void BulletImpactService::CreatePools() {
    if (poolsCreated) return;
    const IPlayerGunBehaviourAccessService* access = gunBehaviourAccess.Get();
    const AbstractPlayerGunBehaviour* behaviour = access != nullptr ? access->GunBehaviour() : nullptr;
    if (behaviour == nullptr) return;
    // Set only once the gun behaviour is found, so a call that comes too early can be repeated
    // later, while a call after success adds no second set of pools.
    poolsCreated = true;
    for (const Gun* gun : {behaviour->PrimaryGun(), behaviour->SecondaryGun()}) {
        if (gun != nullptr) CreatePoolsFor(gun->GunId());
    }
}

void BulletImpactService::CreatePoolsFor(int gunId) {
    const Config::BulletImpactDataLibrary* library = bulletImpactLibrary.Get();
    if (library == nullptr) return;
    int particleCount = 0;
    // The count applies to each material entry, not to the gun as a whole: a count of 4 with two
    // entries makes up to 8 particles and, likewise, 8 decals. A gun with no count of its own gets
    // the overall limit for each entry.
    if (!library->TryGetMaxParticleCount(gunId, particleCount)) particleCount = MAXIMUM_ACTIVE_PARTICLE_LIMIT;
    int decalCount = 0;
    if (!library->TryGetMaxDecalCount(gunId, decalCount)) decalCount = MAXIMUM_ACTIVE_DECAL_LIMIT;
    const std::vector<Config::ImpactDataEntry>* impactData = nullptr;
    // Returns before a pool is added, so later hits of this gun find not even a Default pool and
    // log the error messages.
    if (!library->TryGetBulletImpactData(gunId, impactData) || impactData == nullptr) return;
    const auto& quads = library->BulletImpactQuads();
    for (const Config::ImpactDataEntry& entry : *impactData) {
        // Both pools are added even if the entry lacks a particle or decal template. Such an empty
        // pool is still found by the lookup, so that hit shows nothing, without an error and
        // without falling back to Default. The two references stay valid through the loop body
        // because each vector grows only once in it, before its own reference is taken.
        BulletParticlePool& particles = particlePools.emplace_back();
        particles.GunId = gunId;
        particles.SurfaceMaterial = entry.Material();
        BulletDecalPool& decals = decalPools.emplace_back();
        decals.GunId = gunId;
        decals.SurfaceMaterial = entry.Material();
        if (const Smeltry::Trellin* original = entry.ParticleSystem().Get()) {
            particles.ParticleSystems.Reserve(static_cast<std::size_t>(particleCount));
            for (int i = 0; i < particleCount; ++i) {
                Smeltry::Trellin* copy = Smeltry::Instantiate(original, nullptr);
                auto* system = copy->GetComponent<Smeltry::ParticleSystem>();
                if (system == nullptr) continue;
                // Copies wait stopped and empty, so nothing is emitted until PlayParticle starts
                // them.
                system->Stop(true, Smeltry::ParticleSystemStopBehavior::StopEmittingAndClear);
                particles.ParticleSystems.Push(system);
            }
        }
        if (const Smeltry::Trellin* original = entry.DecalRenderer().Get()) {
            decals.Decals.Reserve(static_cast<std::size_t>(decalCount));
            for (int i = 0; i < decalCount; ++i) {
                Smeltry::Trellin* copy = Smeltry::Instantiate(original, nullptr);
                auto* renderer = copy->GetComponent<Smeltry::Renderer>();
                if (renderer == nullptr) continue;
                // The enabled flag is what shows or hides a decal: a waiting copy stays in the
                // scene but is not drawn.
                renderer->SetEnabled(false);
                if (auto* filter = copy->GetComponent<Smeltry::MeshFilter>();
                    filter != nullptr && !quads.empty()) {
                    // The mesh is drawn at random once for each copy and kept, so variety comes
                    // from the ring moving on to another copy, not from a new draw at each hit.
                    const auto& quad = quads[static_cast<std::size_t>(
                        Smeltry::Random::Range(0, static_cast<int>(quads.size())))];
                    filter->SetSharedMesh(dynamic_cast<Smeltry::Mesh*>(quad.Get()));
                }
                decals.Decals.Push(renderer);
            }
        }
    }
}

// Takes the first pool with this gun and material, then tries once more with Default. A gun with
// Default and Wood pools answers Glass with its Default pool. The check for Default ends the
// recursion. The pointer holds only until another pool is added, as the vector may then move its
// elements.
BulletParticlePool* BulletImpactService::FindParticlePool(int gunId, ColliderSurfaceMaterial material) {
    for (BulletParticlePool& pool : particlePools) {
        if (pool.GunId == gunId && pool.SurfaceMaterial == material) return &pool;
    }
    if (material == ColliderSurfaceMaterial::Default) return nullptr;
    return FindParticlePool(gunId, ColliderSurfaceMaterial::Default);
}

BulletDecalPool* BulletImpactService::FindDecalPool(int gunId, ColliderSurfaceMaterial material) {
    for (BulletDecalPool& pool : decalPools) {
        if (pool.GunId == gunId && pool.SurfaceMaterial == material) return &pool;
    }
    if (material == ColliderSurfaceMaterial::Default) return nullptr;
    return FindDecalPool(gunId, ColliderSurfaceMaterial::Default);
}

// Needs no pools, only the library. Unlike the particle and the decal, a sound that is not found
// is skipped without an error. The switch is set on the target before the event is posted on it,
// so the event plays with this surface's switch.
void BulletImpactService::PlaySound(const Smeltry::Object* target, int gunId,
                                    ColliderSurfaceMaterial material) {
    const Config::BulletImpactDataLibrary* library = bulletImpactLibrary.Get();
    Utils::VellumDropdowns::WiseSwitch soundSwitch;
    if (library == nullptr || !library->TryGetSoundFX(gunId, material, soundSwitch)) return;
    soundSwitch.SetValue(target);
    Smeltry::AudioEngine::PostEvent(WeaponSounds::PLAY_IMPACT_BULLET, target);
}

void BulletImpactService::PlayParticle(Smeltry::Transform* target, const glm::vec3& position,
                                       const glm::quat& rotation, int gunId, ColliderSurfaceMaterial material,
                                       bool attach) {
    BulletParticlePool* pool = FindParticlePool(gunId, material);
    if (pool == nullptr) {
        Smeltry::Debug::LogError(kNoParticleMessage);
        return;
    }
    // Makes room before the push below: at a count of 36 the oldest leaves first, so the ring
    // never holds more than 36.
    if (activeParticlesQueue.Count() > MAXIMUM_ACTIVE_PARTICLE_LIMIT - 1) {
        Smeltry::ParticleSystem* oldest = activeParticlesQueue.Pop();
        if (oldest != nullptr && oldest->isPlaying())
            oldest->Stop(true, Smeltry::ParticleSystemStopBehavior::StopEmittingAndClear);
    }
    // Null when the pool is empty or its handle no longer leads to an object.
    Smeltry::ParticleSystem* particle = pool->ParticleSystems.Pop();
    if (particle == nullptr) return;
    // With a pool of 4, the fifth hit gets the first hit's particle back. Clearing it keeps the
    // old burst from carrying on at the new place.
    if (particle->isPlaying())
        particle->Stop(true, Smeltry::ParticleSystemStopBehavior::StopEmittingAndClear);
    Smeltry::Transform* own = particle->GetTransform();
    // Parenting comes first, so the position and rotation set next hold whatever the parent is. A
    // null parent also frees a reused particle from the target it was attached to before.
    own->SetParent(attach ? target : nullptr, true);
    own->SetPositionAndRotation(position, rotation);
    particle->Play();
    activeParticlesQueue.Push(particle);
    // Back into its own pool at once, though still playing. Otherwise a pool of 4 would be used up
    // after four hits.
    pool->ParticleSystems.Push(particle);
}

// Takes the same path as PlayParticle, with the enabled flag in place of play and stop. At 48
// active decals the oldest is hidden before the new one is added.
void BulletImpactService::LeaveHitDecal(Smeltry::Transform* target, const glm::vec3& position,
                                        const glm::quat& rotation, int gunId,
                                        ColliderSurfaceMaterial material, bool attach) {
    BulletDecalPool* pool = FindDecalPool(gunId, material);
    if (pool == nullptr) {
        Smeltry::Debug::LogError(kNoDecalMessage);
        return;
    }
    if (activeDecalsQueue.Count() >= MAXIMUM_ACTIVE_DECAL_LIMIT) {
        if (Smeltry::Renderer* oldest = activeDecalsQueue.Pop()) oldest->SetEnabled(false);
    }
    Smeltry::Renderer* decal = pool->Decals.Pop();
    if (decal == nullptr) return;
    Smeltry::Transform* own = decal->GetTransform();
    own->SetParent(attach ? target : nullptr, true);
    own->SetPositionAndRotation(position, rotation);
    // Enabled after the move, so a hidden decal does not appear at its former place.
    decal->SetEnabled(true);
    activeDecalsQueue.Push(decal);
    pool->Decals.Push(decal);
}

}  // namespace Grimhollow::Gameplay::Weapons
