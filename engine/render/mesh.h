#pragma once

#include "engine/data/asset.h"

namespace Smeltry {

// A mesh, as configuration names it by path or GUID. Nothing is drawn headlessly, so a mesh
// carries no vertices: its identity is its asset path.
class Mesh final : public Asset {
    SMELTRY_TYPE(Mesh, Asset)

  public:
    Mesh() = default;
};

}  // namespace Smeltry
