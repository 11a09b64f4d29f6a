#pragma once

#include <memory>
#include <string>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/material_asset.h"

namespace Grimhollow::Utils {

// A material named by its path inside the resources folder, loaded on first use and released
// again between scenes, so skins that are not on screen hold no memory.
class MaterialReference {
    SMELTRY_TYPE(MaterialReference, void)

  public:
    MaterialReference() = default;
    explicit MaterialReference(std::string resourcesPath)
        : serializedResourcesPath(std::move(resourcesPath)) {}

    const std::string& SerializedResourcesPath() const { return serializedResourcesPath; }

    // The material, loading it when none is cached or the cached one was released; null when
    // the path names no material.
    Smeltry::MaterialAsset* Material() const;
    // Releases the cached material's asset, if any, and forgets it.
    void Unload();

    static void Describe(Smeltry::TypeBuilder<MaterialReference>& t);

  private:
    std::string serializedResourcesPath;
    mutable Smeltry::Ref<Smeltry::MaterialAsset> cachedMaterial;
};

}  // namespace Grimhollow::Utils
