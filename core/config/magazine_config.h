#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Config {

// The magazines a gun level carries on the belt.
class MagazineConfig {
    SMELTRY_TYPE(MagazineConfig, void)

  public:
    // The magazine template object (its root carries the Magazine component).
    const Smeltry::Ref<Smeltry::Trellin>& MagazinePrefab() const { return magazinePrefab; }
    void SetMagazinePrefab(Smeltry::Trellin* prefab) { magazinePrefab = prefab; }
    bool InfiniteAmmo() const { return infiniteAmmo; }
    bool FiniteAmmo() const { return !infiniteAmmo; }
    int TotalMagazines() const { return totalMagazines; }
    int ExtraMagazines() const { return extraMagazines; }
    int MagazinePoolSize() const { return magazinePoolSize; }

    static void Describe(Smeltry::TypeBuilder<MagazineConfig>& t);

  private:
    Smeltry::Ref<Smeltry::Trellin> magazinePrefab;
    bool infiniteAmmo = false;
    int totalMagazines = 0;
    // Carried on top with the ExtraMag perk.
    int extraMagazines = 0;
    int magazinePoolSize = 5;
};

}  // namespace Grimhollow::Config
