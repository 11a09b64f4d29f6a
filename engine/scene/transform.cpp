/*
 * Computes world poses from local ones, edits the object hierarchy, and tells watches which
 * transforms changed. Only the local pose is stored; world values are worked out on each call by
 * walking up the parents, so nothing cached can go stale. A change puts its transform on a shared
 * list if a watch sits at or below it, and draining that list walks down to the watches affected.
 * That relies on each transform's count of watches in its subtree, which watching, unwatching and
 * reparenting must keep up to date.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <string_view>

#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

// Transforms changed since the watches were last taken, each listed once.
std::vector<Ref<Transform>>& ChangedTransforms() {
    // Holds Refs because a queued transform may be destroyed before the list is drained; its entry
    // then reads as null and is skipped.
    static std::vector<Ref<Transform>> changed;
    return changed;
}
// Raised before each collection, so the first round is 1 and a new watch, whose round is 0, never
// looks already reported.
std::uint64_t g_watchRound = 0;

// Builds translation * rotation * scale: scaling the rotation's columns applies the scale first,
// along the local axes, and the last column holds the position.
glm::mat4 Trs(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    glm::mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.0f);
    return m;
}

}  // namespace

namespace detail {

void TransformWatch::Watch(Transform* transform) {
    if (transform == transform_) return;
    Unwatch();
    if (transform == nullptr) return;
    transform_ = transform;
    next_ = transform->watches_;
    transform->watches_ = this;
    // Counts the watch here and on every ancestor, so a change to any of them knows there is
    // someone to tell.
    transform->AddToWatchedBelow(1);
}

void TransformWatch::Unwatch() noexcept {
    Transform* t = transform_;
    if (t == nullptr) return;
    // Walks the links rather than the nodes, so removing the first watch and removing a later one
    // are the same assignment.
    for (TransformWatch** link = &t->watches_; *link != nullptr; link = &(*link)->next_) {
        if (*link == this) {
            *link = next_;
            break;
        }
    }
    t->AddToWatchedBelow(-1);
    transform_ = nullptr;
    next_ = nullptr;
}

void TransformWatch::TakeChanged(std::vector<TransformWatch*>& out) {
    auto& changed = ChangedTransforms();
    if (changed.empty()) return;
    ++g_watchRound;
    // Index by index: nothing here changes a transform, but the list is the one being drained.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        Transform* t = changed[i].Get();
        if (t == nullptr) continue;
        // Cleared before collecting, so the next change to this transform can queue it again.
        t->queued_ = false;
        Collect(t, out);
    }
    changed.clear();
}

// Gathers the watches of a whole subtree, skipping branches whose count shows none. If a parent
// and its child were both queued, the child's watches are reached twice; the round stamp lets them
// through only the first time.
void TransformWatch::Collect(Transform* t, std::vector<TransformWatch*>& out) {
    if (t->watchedBelow_ <= 0) return;
    for (TransformWatch* w = t->watches_; w != nullptr; w = w->next_) {
        if (w->round_ == g_watchRound) continue;
        w->round_ = g_watchRound;
        out.push_back(w);
    }
    for (const auto& child : t->GetTrellin()->Children()) Collect(child->GetTransform(), out);
}

}  // namespace detail

Transform::~Transform() {
    // The object is going; a watch its components still hold must not reach back here.
    while (watches_ != nullptr) {
        detail::TransformWatch* w = watches_;
        // Reads the next link before this watch is cleared, or the rest of the list would be lost.
        watches_ = w->next_;
        w->transform_ = nullptr;
        w->next_ = nullptr;
    }
}

void Transform::Queue() {
    // Pushed before the flag is set: if the push throws, the flag stays false and a later change
    // can still queue this transform.
    ChangedTransforms().push_back(Ref<Transform>(this));
    queued_ = true;
}

void Transform::AddToWatchedBelow(int count) noexcept {
    for (Transform* t = this; t != nullptr; t = t->Parent()) t->watchedBelow_ += count;
}

Transform* Transform::Parent() const {
    Trellin* parent = GetTrellin()->parent_;
    return parent ? parent->transform_ : nullptr;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    const glm::mat4 local = Trs(localPosition_, localRotation_, localScale_);
    const Transform* parent = Parent();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

// Needs only the parent's matrix, since a transform's own rotation and scale do not move its
// origin.
glm::vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? glm::vec3(parent->LocalToWorldMatrix() * glm::vec4(localPosition_, 1.0f))
                  : localPosition_;
}

glm::quat Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

// Multiplies the scales per axis and ignores rotations between the levels, so it is only an
// approximation when a rotated child sits under a non-uniformly scaled parent.
glm::vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? parent->LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* parent = Parent();
    localPosition_ = parent ? glm::vec3(parent->WorldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
    Changed();
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* parent = Parent();
    // Solves parent * local = world for the local rotation. Normalizing keeps rounding errors from
    // building up over repeated calls; at the root the value is stored as given.
    localRotation_ = parent ? glm::normalize(glm::inverse(parent->Rotation()) * world) : world;
    Changed();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Applies rotation only, so the length is kept and neither scale nor position has an effect,
// unlike TransformPoint.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

// Starts at this transform itself, so it answers true for itself. SetParent relies on that to
// refuse both itself and its descendants with one check.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->Parent() != nullptr) t = t->Parent();
    return const_cast<Transform*>(t);
}

// Moves the object between owners. The world pose and the active state are read first, because
// both depend on the old parent.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    Trellin* self = GetTrellin();
    if (parent == Parent()) return;
    if (parent != nullptr && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make an object a child of itself or of one of its children.", self);
        return;
    }
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const glm::vec3 scale = LossyScale();
    const bool wasActive = self->ActiveInHierarchy();

    // The watches below move with this subtree from the old ancestors' counts to the new ones'.
    const int watched = watchedBelow_;
    // Must run before the detach, while the parent chain still leads to the old ancestors. This
    // transform's own count stays, as its subtree moves along unchanged.
    if (Transform* old = Parent(); old != nullptr && watched != 0) old->AddToWatchedBelow(-watched);
    // The object is owned by this local until one of the branches below stores it in its new list.
    std::unique_ptr<Trellin> owned = self->Detach();
    if (parent != nullptr) {
        Trellin* newParent = parent->GetTrellin();
        self->parent_ = newParent;
        self->SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        self->parent_ = nullptr;
        self->scene_->roots.push_back(std::move(owned));
    }
    if (parent != nullptr && watched != 0) parent->AddToWatchedBelow(watched);

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides the old world scale by the new parent's: 1 under a parent scaled by 2 becomes
        // 0.5. An axis the parent flattens to zero gets 0 instead of a division by zero.
        localScale_ = glm::vec3(parentScale.x != 0.0f ? scale.x / parentScale.x : 0.0f,
                                parentScale.y != 0.0f ? scale.y / parentScale.y : 0.0f,
                                parentScale.z != 0.0f ? scale.z / parentScale.z : 0.0f);
    }
    // Reports the scale written directly above, and also the move itself when the local pose was
    // kept and no setter ran.
    Changed();

    // Comes last, so lifecycle callbacks see the new parent, scene and pose. They are told only if
    // the move really switched the object on or off.
    const bool nowActive = self->ActiveInHierarchy();
    if (!wasActive && nowActive) {
        detail::Lifecycle::Get().TrellinActivated(self);
    } else if (wasActive && !nowActive) {
        detail::Lifecycle::Get().TrellinDeactivated(self);
    }
}

int Transform::ChildCount() const {
    return static_cast<int>(GetTrellin()->children_.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetTrellin()->children_;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        throw ArgumentOutOfRangeException("index", "Transform child out of bounds");
    }
    return children[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
    const auto& list = GetTrellin()->OwnerList();
    const Trellin* self = GetTrellin();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == self) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    auto& list = GetTrellin()->OwnerList();
    const int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    const int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<Trellin> owned = std::move(list[static_cast<std::size_t>(from)]);
    list.erase(list.begin() + from);
    // The target index applies to the list after removal: moving a from 0 to 2 in a, b, c leaves
    // b, c and inserts a at the end.
    list.insert(list.begin() + to, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(GetTrellin()->OwnerList().size()) - 1);
}

// Goes one level down per name and takes the first child that matches, without backtracking: if
// two children are named "a" and only the second has "b", then "a/b" finds nothing.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    // Equality is allowed for a path ending in a slash; its last part is then an empty name, and
    // substr still accepts that start.
    while (current != nullptr && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        // A view of the path's part, not a copy: a look-up by path may come every frame.
        const std::string_view name = std::string_view(path).substr(
            start, slash == std::string::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : current->GetTrellin()->children_) {
            if (child->Name() == name) {
                next = child->transform_;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

}  // namespace Smeltry
