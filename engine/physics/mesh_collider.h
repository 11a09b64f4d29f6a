#pragma once

#include <vector>

#include "engine/physics/collider.h"

class btTriangleIndexVertexArray;

namespace Smeltry {

// A static triangle mesh in the object's frame: `vertices` and `triangles` (three vertex indices a
// triangle). A mesh that a moving body would carry is left out of that body's shape, with an error.
class MeshCollider final : public Collider {
    SMELTRY_TYPE(MeshCollider, Collider)

  public:
    MeshCollider();
    ~MeshCollider() override;

    static void Describe(TypeBuilder<MeshCollider>& t) {
        t.Field("vertices", &MeshCollider::vertices_);
        t.Field("triangles", &MeshCollider::triangles_);
    }

    const std::vector<glm::vec3>& vertices() const noexcept { return vertices_; }
    const std::vector<int>& triangles() const noexcept { return triangles_; }
    // Throws ArgumentException when the index count is not a multiple of three or an index is out
    // of range; the collider keeps its former mesh then.
    void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const glm::vec3& scale) const override;
    ShapeKey MakeShapeKey(const glm::vec3& scale) const override;
    glm::vec3 LocalCenter() const override { return glm::vec3(0.0f); }
    bool SupportsDynamicBody() const override { return false; }

  private:
    bool MeshIsValid() const;

    std::vector<glm::vec3> vertices_;
    std::vector<int> triangles_;
    unsigned revision_ = 0;
    // The Bullet mesh built from the arrays; it refers into them, so it is rebuilt with them.
    mutable std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    mutable std::unique_ptr<btCollisionShape> meshShape_;
    mutable unsigned builtRevision_ = static_cast<unsigned>(-1);
};

}  // namespace Smeltry
