#pragma once

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/mesh.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {

// Hands its object's renderer the mesh to draw (state only: nothing is drawn headlessly).
class MeshFilter : public Cogwork {
    SMELTRY_TYPE(MeshFilter, Cogwork)

  public:
    MeshFilter() = default;
    static void Describe(TypeBuilder<MeshFilter>& t) { t.Field("sharedMesh", &MeshFilter::sharedMesh_); }

    // The mesh drawn; null draws nothing. Meshes are assets and shared by every filter that names
    // them.
    Mesh* sharedMesh() const { return sharedMesh_.Get(); }
    void SetSharedMesh(Mesh* mesh) { sharedMesh_ = mesh; }

  private:
    Ref<Mesh> sharedMesh_;
};

}  // namespace Smeltry
