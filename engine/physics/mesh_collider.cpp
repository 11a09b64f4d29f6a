/*
 * Holds a triangle mesh and makes Bullet collision shapes from it. SetMesh checks and stores the
 * arrays and raises a revision number; BuildShape compares that number with the one it last built
 * for and keeps the costly triangle tree while they agree. Bullet reads the arrays in place, so
 * they must stay put and unchanged for as long as a shape built on them is in use.
 */
#include "engine/physics/mesh_collider.h"

#include <cstdint>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/physics/bullet_convert.h"

namespace Smeltry {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
    // The world's shape refers into the mesh held here, so leave the world before it goes.
    OnDisable();
}

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> triangles) {
    if (triangles.size() % 3 != 0) throw ArgumentException("A mesh needs three indices for each triangle.");
    // All checks run before either member is touched, which is how a throw leaves the former mesh
    // whole.
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            throw ArgumentException("A triangle index is outside the vertex list.");
        }
    }
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ++revision_;
    InputsChanged();
}

bool MeshCollider::MeshIsValid() const {
    // An empty mesh passes SetMesh but counts as invalid here, so it yields no shape; BuildShape
    // logs no error for it.
    if (triangles_.empty() || triangles_.size() % 3 != 0) return false;
    for (int index : triangles_) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) return false;
    }
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const glm::vec3& scale) const {
    if (builtRevision_ != revision_ || !meshShape_) {
        // The shape goes first because it points into the mesh data.
        meshShape_.reset();
        meshData_.reset();
        builtRevision_ = revision_;
        if (!MeshIsValid()) {
            // Content may have written the arrays directly; a broken mesh is left out of the world.
            if (!triangles_.empty())
                Debug::LogError("The collision mesh has a bad triangle list; it is ignored.", this);
            return nullptr;
        }
        btIndexedMesh part;
        // Three indices make a triangle, so the six indices of a square give 2.
        part.m_numTriangles = static_cast<int>(triangles_.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles_.data());
        // The index stride spans a whole triangle, not one index.
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = static_cast<int>(vertices_.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_.data());
        part.m_vertexStride = sizeof(glm::vec3);
        part.m_indexType = PHY_INTEGER;
        part.m_vertexType = PHY_FLOAT;
        meshData_ = std::make_unique<btTriangleIndexVertexArray>();
        meshData_->addIndexedMesh(part, PHY_INTEGER);
        meshShape_ = std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
    }
    if (!meshShape_) return nullptr;
    // The wrapper borrows the shared tree and adds the scale, so a new scale costs a small object
    // and no new tree. It must not outlive meshShape_.
    return std::make_unique<btScaledBvhTriangleMeshShape>(
        static_cast<btBvhTriangleMeshShape*>(meshShape_.get()), detail::ToBt(scale));
}

Collider::ShapeKey MeshCollider::MakeShapeKey(const glm::vec3& scale) const {
    // Arrays written straight into the fields (by loading code) show up as a new size or address.
    const auto address = reinterpret_cast<std::uintptr_t>(vertices_.data()) ^
                         reinterpret_cast<std::uintptr_t>(triangles_.data());
    // 24 bits fit a float exactly.
    const auto low = static_cast<float>(static_cast<std::uint32_t>(address >> 3) & 0xffffffu);
    // The scale belongs in the key because BuildShape puts it into the shape it returns.
    return {4.0f,
            scale.x,
            scale.y,
            scale.z,
            static_cast<float>(vertices_.size()),
            static_cast<float>(triangles_.size()),
            static_cast<float>(revision_),
            low};
}

}  // namespace Smeltry
