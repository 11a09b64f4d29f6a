#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/config/collider_surface_material.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
class ParticleSystem;
class Renderer;
class Transform;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Config {
class BulletImpactDataLibrary;
}

namespace Grimhollow::Gameplay {
class IPlayerGunBehaviourAccessService;
}

namespace Grimhollow::Gameplay::Weapons {

// A fixed ring of handles, oldest first: the live impacts and each pool's rotation, without
// allocating once made.
template <class T>
class ImpactRing {
  public:
    void Reserve(std::size_t capacity) { slots.resize(capacity); }
    std::size_t Count() const { return count; }
    bool Empty() const { return count == 0; }
    void Push(T* item) {
        if (slots.empty()) return;
        if (count == slots.size()) Pop();
        slots[(head + count) % slots.size()] = item;
        ++count;
    }
    T* Pop() {
        if (count == 0) return nullptr;
        T* item = slots[head].Get();
        slots[head] = nullptr;
        head = (head + 1) % slots.size();
        --count;
        return item;
    }

  private:
    std::vector<Smeltry::Ref<T>> slots;
    std::size_t head = 0;
    std::size_t count = 0;
};

struct BulletParticlePool {
    int GunId = 0;
    ColliderSurfaceMaterial SurfaceMaterial = ColliderSurfaceMaterial::Default;
    ImpactRing<Smeltry::ParticleSystem> ParticleSystems;
};

struct BulletDecalPool {
    int GunId = 0;
    ColliderSurfaceMaterial SurfaceMaterial = ColliderSurfaceMaterial::Default;
    ImpactRing<Smeltry::Renderer> Decals;
};

// The sound, particle and decal of bullets that stop on a surface, per gun and material. Every
// particle and decal is made when the scene is initialised; at most 36 particles and 48 decals
// are live at once, the oldest giving way.
class BulletImpactService final : public Smeltry::Object, public Core::Loading::ISceneInitializedHandler {
    SMELTRY_TYPE(BulletImpactService, Smeltry::Object)

  public:
    static constexpr int MAXIMUM_ACTIVE_PARTICLE_LIMIT = 36;
    static constexpr int MAXIMUM_ACTIVE_DECAL_LIMIT = 48;
    static constexpr const char* kNoParticleMessage =
        "Tried to create a particle but no reference in the content library to it, no default set either.";
    static constexpr const char* kNoDecalMessage =
        "Tried to create a decal but no reference in the content library to it, no default set either.";

    BulletImpactService();
    ~BulletImpactService() override;
    static void Describe(Smeltry::TypeBuilder<BulletImpactService>& t);

    void HandleSceneInitialized() override;
    // Makes the pools of the player's guns (already done when the scene was initialised).
    void CreatePools();

    void PlaySound(const Smeltry::Object* target, int gunId, ColliderSurfaceMaterial material);
    void PlayParticle(Smeltry::Transform* target, const glm::vec3& position, const glm::quat& rotation,
                      int gunId, ColliderSurfaceMaterial material, bool attach);
    void LeaveHitDecal(Smeltry::Transform* target, const glm::vec3& position, const glm::quat& rotation,
                       int gunId, ColliderSurfaceMaterial material, bool attach);

    Config::BulletImpactDataLibrary* ImpactDataLibrary() const { return bulletImpactLibrary.Get(); }
    void SetImpactDataLibrary(Config::BulletImpactDataLibrary* library);
    std::size_t ActiveParticleCount() const { return activeParticlesQueue.Count(); }
    std::size_t ActiveDecalCount() const { return activeDecalsQueue.Count(); }
    const std::vector<BulletParticlePool>& ParticlePools() const { return particlePools; }
    const std::vector<BulletDecalPool>& DecalPools() const { return decalPools; }

    // One gun's pools; a gun id met twice gets its pools twice, and lookups use the first.
    void CreatePoolsFor(int gunId);

  private:
    BulletParticlePool* FindParticlePool(int gunId, ColliderSurfaceMaterial material);
    BulletDecalPool* FindDecalPool(int gunId, ColliderSurfaceMaterial material);

    Smeltry::Ref<IPlayerGunBehaviourAccessService> gunBehaviourAccess;
    Smeltry::Ref<Config::BulletImpactDataLibrary> bulletImpactLibrary;
    std::vector<BulletParticlePool> particlePools;
    std::vector<BulletDecalPool> decalPools;
    ImpactRing<Smeltry::ParticleSystem> activeParticlesQueue;
    ImpactRing<Smeltry::Renderer> activeDecalsQueue;
    bool poolsCreated = false;
};

}  // namespace Grimhollow::Gameplay::Weapons
