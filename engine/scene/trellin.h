#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace Smeltry {

namespace detail {
class Lifecycle;
class SceneData;
}  // namespace detail

template <class T>
class TypeBuilder;

// A scene object: a name, a tag, a layer, an active flag, one Transform, ordered components and
// ordered children. It owns its components and children; its scene owns it when it is a root.
class Trellin final : public Object {
    SMELTRY_TYPE(Trellin, Object)

  public:
    // Creates a root object in the active scene.
    static Trellin* Create(std::string name = "New Trellin");
    // Creates an object under `parent` (its scene and activity follow the parent's).
    static Trellin* Create(std::string name, Transform* parent);
    // Creates a root object in the given scene.
    static Trellin* Create(std::string name, Scene scene);
    ~Trellin() override;
    // What content may call on an object (event lists): SetActive.
    static void Describe(TypeBuilder<Trellin>& t);

    Transform* GetTransform() const noexcept { return transform_; }
    Scene GetScene() const;

    const std::string& Tag() const noexcept { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const noexcept { return layer_; }
    void SetLayer(int layer);

    bool ActiveSelf() const noexcept { return activeSelf_; }
    bool ActiveInHierarchy() const noexcept;
    void SetActive(bool active);

    // Adds a component of type T, constructed in place. On an active object Awake and OnEnable
    // run before this returns.
    // The formatter (clang-format 14) breaks requires-clauses apart.
    // clang-format off
    template <class T, class... A>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(A&&... args) {
        // clang-format on
        auto component = std::unique_ptr<T>(new T(std::forward<A>(args)...));
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    // Adds an already constructed component (the reflection factories and loaders use this).
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first, this object first; inactive objects are passed over unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_) {
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        GetComponents(out);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Trellin* t = this; t != nullptr; t = t->parent_) {
            if (!includeInactive && !t->ActiveInHierarchy()) continue;
            if (auto* found = t->GetComponent<T>()) return found;
        }
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return components_; }
    Trellin* ParentTrellin() const noexcept { return parent_; }
    const std::vector<std::unique_ptr<Trellin>>& Children() const noexcept { return children_; }

    // The first active object with that tag, over the loaded scenes in order.
    static Trellin* FindWithTag(const std::string& tag);
    // The first active object with that name, over the loaded scenes in order.
    static Trellin* Find(const std::string& name);

  private:
    friend class Transform;
    friend class detail::Lifecycle;
    friend class detail::SceneData;

    explicit Trellin(std::string name);
    void Attach(std::unique_ptr<Component> component);
    // Takes this object out of its owner's list, handing ownership to the caller.
    std::unique_ptr<Trellin> Detach();
    std::vector<std::unique_ptr<Trellin>>& OwnerList() const;
    void SetSceneRecursive(detail::SceneData* scene);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;
    Trellin* parent_ = nullptr;
    detail::SceneData* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<Trellin>> children_;
};

template <class T>
T* Component::GetComponent() const {
    return trellin_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return trellin_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return trellin_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return trellin_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return trellin_->GetComponentInParent<T>(includeInactive);
}

}  // namespace Smeltry
