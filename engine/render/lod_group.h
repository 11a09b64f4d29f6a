#pragma once

#include <vector>

#include "engine/object/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

template <class T>
class TypeBuilder;

// One level of detail: the renderers drawn at that level.
struct LOD {
    SMELTRY_TYPE(LOD, void)
  public:
    std::vector<Ref<Renderer>> renderers;

    static void Describe(TypeBuilder<LOD>& t);
};

// Groups the renderers of one object by level of detail, level 0 the most detailed. Headless
// nothing switches levels; the grouping is kept for the code that reads it.
class LODGroup : public Cogwork {
    SMELTRY_TYPE(LODGroup, Cogwork)

  public:
    LODGroup() = default;
    static void Describe(TypeBuilder<LODGroup>& t);

    const std::vector<LOD>& GetLODs() const { return lods_; }
    void SetLODs(std::vector<LOD> lods) { lods_ = std::move(lods); }
    int lodCount() const { return static_cast<int>(lods_.size()); }

  private:
    std::vector<LOD> lods_;
};

}  // namespace Smeltry
