#pragma once

#include <string>

#include "engine/reflect/type_registry.h"
#include "foundation/game_utils/material_reference.h"

namespace Grimhollow::Config {

// One look of a gun.
class GunSkin {
    SMELTRY_TYPE(GunSkin, void)

  public:
    // Its position in the gun's skin list; numbered when the content library loads.
    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& UnlockText() const { return unlockText; }
    // Loaded on first use; null when the reference names no material.
    Smeltry::MaterialAsset* MainMaterial() const { return mainMaterialRef.Material(); }
    // Releases the loaded material until it is asked for again.
    void Unload() { mainMaterialRef.Unload(); }

    static void Describe(Smeltry::TypeBuilder<GunSkin>& t) {
        t.Field("displayName", &GunSkin::displayName);
        t.Field("unlockText", &GunSkin::unlockText);
        t.Field("mainMaterialRef", &GunSkin::mainMaterialRef);
    }

  private:
    int index = 0;
    std::string displayName;
    std::string unlockText;
    Utils::MaterialReference mainMaterialRef;
};

}  // namespace Grimhollow::Config
