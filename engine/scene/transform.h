#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/component.h"

namespace Smeltry {

class Transform;

namespace detail {

// How a system that mirrors poses (the physics world, for its colliders) learns what changed
// without looking at everything it mirrors: a watch on a transform is reported once after its world
// pose, scale or place in the hierarchy changed, by itself or through an ancestor, or its object's
// layer did. The watch belongs to a component of the watched transform's object and goes with it;
// a transform that goes first lets go of its watches.
class TransformWatch {
  public:
    explicit TransformWatch(Component* owner) noexcept : owner_(owner) {}
    TransformWatch(const TransformWatch&) = delete;
    TransformWatch& operator=(const TransformWatch&) = delete;
    ~TransformWatch() { Unwatch(); }

    // Watches `transform`, leaving whatever this watch watched before.
    void Watch(Transform* transform);
    void Unwatch() noexcept;
    Component* Owner() const noexcept { return owner_; }

    // Appends every watch reported since the last call, each once, and starts a new round. The
    // pointers are good until a watch or a transform goes.
    static void TakeChanged(std::vector<TransformWatch*>& out);

  private:
    friend class Smeltry::Transform;
    static void Collect(Transform* t, std::vector<TransformWatch*>& out);

    Component* owner_;
    Transform* transform_ = nullptr;
    TransformWatch* next_ = nullptr;
    std::uint64_t round_ = 0;  // the round it was last reported in
};

}  // namespace detail

// Every scene object has exactly one Transform: its pose relative to its parent and its place in
// the hierarchy. The hierarchy's objects are owned by their parents (roots by their scene); the
// Transform is the view of it the game works with.
class Transform final : public Component {
    SMELTRY_TYPE(Transform, Component)

  public:
    const glm::vec3& LocalPosition() const noexcept { return localPosition_; }
    const glm::quat& LocalRotation() const noexcept { return localRotation_; }
    const glm::vec3& LocalScale() const noexcept { return localScale_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Changed();
    }
    void SetLocalRotation(const glm::quat& r) {
        localRotation_ = r;
        Changed();
    }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Changed();
    }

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

    ~Transform() override;

  private:
    friend class Trellin;
    friend class detail::TransformWatch;
    Transform() = default;

    // Tells the watches at or below this transform, when there are any.
    void Changed() {
        if (watchedBelow_ != 0 && !queued_) Queue();
    }
    void Queue();
    void AddToWatchedBelow(int count) noexcept;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    detail::TransformWatch* watches_ = nullptr;
    // Watches on this transform and its descendants; it may count too many after an object was
    // torn down without being disabled, never too few.
    int watchedBelow_ = 0;
    bool queued_ = false;
};

}  // namespace Smeltry
