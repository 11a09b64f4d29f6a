#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/runtime/component.h"

namespace Smeltry {

// Every scene object has exactly one Transform: its pose relative to its parent and its place in
// the hierarchy. The hierarchy's objects are owned by their parents (roots by their scene); the
// Transform is the view of it the game works with.
class Transform final : public Component {
    SMELTRY_TYPE(Transform, Component)

public:
    const glm::vec3& LocalPosition() const noexcept { return localPosition_; }
    const glm::quat& LocalRotation() const noexcept { return localRotation_; }
    const glm::vec3& LocalScale() const noexcept { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) noexcept { localPosition_ = p; }
    void SetLocalRotation(const glm::quat& r) noexcept { localRotation_ = r; }
    void SetLocalScale(const glm::vec3& s) noexcept { localScale_ = s; }

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Hierarchy.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;
    // The first direct child with that name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;

private:
    friend class Trellin;
    Transform() = default;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
};

}  // namespace Smeltry
