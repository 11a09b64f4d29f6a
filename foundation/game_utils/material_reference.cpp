/*
 * Loads a material on first request and keeps a reference to it until Unload clears it, after
 * which the next request loads again.
 */
#include "foundation/game_utils/material_reference.h"

#include "engine/data/asset_database.h"
#include "engine/data/resources.h"

namespace Grimhollow::Utils {

void MaterialReference::Describe(Smeltry::TypeBuilder<MaterialReference>& t) {
    t.Field("serializedResourcesPath", &MaterialReference::serializedResourcesPath);
}

Smeltry::MaterialAsset* MaterialReference::Material() const {
    // A failed load leaves the reference null, so the next call tries again.
    if (!cachedMaterial)
        cachedMaterial = Smeltry::Resources::Load<Smeltry::MaterialAsset>(serializedResourcesPath);
    return cachedMaterial.Get();
}

void MaterialReference::Unload() {
    if (Smeltry::MaterialAsset* material = cachedMaterial.Get()) {
        constexpr std::string_view assetsPrefix = "Assets/";
        std::string path = material->AssetPath();
        // "Assets/Game/Skin.mat" becomes "Game/Skin.mat"; a path without the prefix is used as it
        // is.
        if (path.starts_with(assetsPrefix)) path.erase(0, assetsPrefix.size());
        Smeltry::AssetDatabase::Unload(path);
    }
    cachedMaterial.Reset();
}

}  // namespace Grimhollow::Utils
