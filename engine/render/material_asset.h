#pragma once

#include <memory>

#include "engine/data/asset.h"
#include "engine/render/material.h"

namespace Smeltry {

// A material stored as its own file, so configuration can name it by path or GUID and load it only
// while it is needed. Renderers that take it share its Material.
class MaterialAsset final : public Asset {
    SMELTRY_TYPE(MaterialAsset, Asset)

  public:
    MaterialAsset() : material_(std::make_shared<Smeltry::Material>()) {}
    const std::shared_ptr<Smeltry::Material>& Material() const { return material_; }

  private:
    std::shared_ptr<Smeltry::Material> material_;
};

}  // namespace Smeltry
