#pragma once

#include <map>
#include <vector>

#include "core/config/collider_surface_material.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/trellin.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// What a bullet does when it hits one surface material.
struct ImpactDataEntry {
    Gameplay::ColliderSurfaceMaterial material = Gameplay::ColliderSurfaceMaterial::Default;
    Utils::VellumDropdowns::WiseSwitch soundSwitch;
    Smeltry::Ref<Smeltry::Trellin> decalRenderer;   // template of the decal
    Smeltry::Ref<Smeltry::Trellin> particleSystem;  // template of the particle effect

    Gameplay::ColliderSurfaceMaterial Material() const { return material; }
    const Utils::VellumDropdowns::WiseSwitch& SoundSwitch() const { return soundSwitch; }
    const Smeltry::Ref<Smeltry::Trellin>& DecalRenderer() const { return decalRenderer; }
    const Smeltry::Ref<Smeltry::Trellin>& ParticleSystem() const { return particleSystem; }

    static void Describe(Smeltry::TypeBuilder<ImpactDataEntry>& t);
};

// The impacts of one gun's bullets, per surface material, and how many of its decals and particle
// effects may exist at once.
struct BulletImpactDataEntry {
    int bulletSource = 0;  // gun id
    int maxParticleCount = 0;
    int maxDecalCount = 0;
    std::vector<ImpactDataEntry> impactData;

    int BulletSource() const { return bulletSource; }
    int MaxParticleCount() const { return maxParticleCount; }
    int MaxDecalCount() const { return maxDecalCount; }
    const std::vector<ImpactDataEntry>& ImpactData() const { return impactData; }

    // Files the impact data by material; a material listed twice fails.
    void Init();
    // The impact data of the material, or null.
    const ImpactDataEntry* Find(Gameplay::ColliderSurfaceMaterial material) const;

    static void Describe(Smeltry::TypeBuilder<BulletImpactDataEntry>& t);

  private:
    std::map<Gameplay::ColliderSurfaceMaterial, std::size_t> dataDictionary;  // indices into impactData
};

// Bullet impact effects of every gun.
class BulletImpactDataLibrary : public Smeltry::Asset {
    SMELTRY_TYPE(BulletImpactDataLibrary, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<BulletImpactDataLibrary>& t);

    // Files the entries by gun id and each entry's data by material; duplicates fail. Called once
    // when the content library loads.
    void Init();

    const std::vector<Smeltry::Ref<Smeltry::Asset>>& BulletImpactQuads() const { return bulletImpactQuads; }

    // The gun's impact data; false and null for a gun without an entry.
    bool TryGetBulletImpactData(int gunId, const std::vector<ImpactDataEntry>*& impactData) const;
    // The gun's bounds; false and 0 for a gun without an entry.
    bool TryGetMaxParticleCount(int gunId, int& maxParticleCount) const;
    bool TryGetMaxDecalCount(int gunId, int& maxDecalCount) const;
    // The sound switch for the gun's bullets on the material, falling back to the Default
    // material's; false and an empty switch when neither is there.
    bool TryGetSoundFX(int gunId, Gameplay::ColliderSurfaceMaterial material,
                       Utils::VellumDropdowns::WiseSwitch& soundSwitch) const;

    std::vector<Smeltry::Ref<Smeltry::Asset>> bulletImpactQuads;  // decal meshes
    std::vector<BulletImpactDataEntry> bulletImpactDataEntries;

  private:
    const BulletImpactDataEntry* Find(int gunId) const;

    std::map<int, std::size_t> bulletDataDictionary;  // indices into bulletImpactDataEntries
};

}  // namespace Grimhollow::Config
