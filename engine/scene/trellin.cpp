/*
 * Builds and maintains the tree of scene objects. A new object enters its scene's root list, and
 * from then on ownership sits in the list OwnerList picks: the parent's children or, without a
 * parent, the scene's roots. Activity isn't stored but worked out by walking up the parents, and
 * SetActive tells the lifecycle singleton when that result flips. Look-ups by name or tag walk the
 * same owning lists downwards, so the pointers they hand out own nothing.
 */
#include "engine/scene/trellin.h"

#include <algorithm>

#include "engine/object/debug.h"
#include "engine/object/dev_assert.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_manager_state.h"

namespace Smeltry {

Trellin::Trellin(std::string name) : Object(std::move(name)) {
    // The Transform is wired by hand because AddComponent refuses one. It goes in first, so it
    // heads the component list.
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->trellin_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

Trellin::~Trellin() {
    // Children go before this object's own components, so a child never outlives what it sits on.
    children_.clear();
    components_.clear();
}

Trellin* Trellin::Create(std::string name) {
    Scene active = SceneManager::GetActiveScene();
    if (!active.IsValid()) throw InvalidOperationException("There is no active scene to create an object in");
    return Create(std::move(name), active);
}

Trellin* Trellin::Create(std::string name, Scene scene) {
    detail::SceneData* data = scene.Data();
    if (data == nullptr) throw ArgumentException("The scene is not loaded");
    auto owned = std::unique_ptr<Trellin>(new Trellin(std::move(name)));
    Trellin* t = owned.get();
    // OwnerList reads scene_ for an object without a parent, so it must be set for a root.
    t->scene_ = data;
    data->roots.push_back(std::move(owned));
    return t;
}

Trellin* Trellin::Create(std::string name, Transform* parent) {
    if (parent == nullptr) return Create(std::move(name));
    // The object starts as a root of the parent's scene, and SetParent then moves it under the
    // parent.
    Trellin* t = Create(std::move(name), parent->GetTrellin()->GetScene());
    t->transform_->SetParent(parent, false);
    return t;
}

Scene Trellin::GetScene() const {
    return scene_ ? scene_->AsScene() : Scene();
}

void Trellin::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("A layer must be in the range 0 to 31.", this);
        return;
    }
    // Setting the same layer again skips the Changed call.
    if (layer_ == layer) return;
    layer_ = layer;
    // Colliders refilter their pairs by layer.
    transform_->Changed();
}

bool Trellin::ActiveInHierarchy() const noexcept {
    for (const Trellin* t = this; t != nullptr; t = t->parent_) {
        if (!t->activeSelf_) return false;
    }
    return true;
}

void Trellin::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Both readings are needed around the write: under an inactive parent was and now are both
    // false, so the flag changes silently and takes effect once the parents are active.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    const bool now = ActiveInHierarchy();
    if (!was && now) {
        detail::Lifecycle::Get().TrellinActivated(this);
    } else if (was && !now) {
        detail::Lifecycle::Get().TrellinDeactivated(this);
    }
}

Component* Trellin::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentNullException("component");
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw InvalidOperationException("A Trellin has exactly one Transform");
    }
    Component* raw = component.get();
    Attach(std::move(component));
    return raw;
}

void Trellin::Attach(std::unique_ptr<Component> component) {
    // The back pointer and the list entry must be in place before ComponentAdded, which can run
    // Awake and OnEnable at once. The cast is made first because the move empties the pointer.
    component->trellin_ = this;
    auto* cogwork = dynamic_cast<Cogwork*>(component.get());
    components_.push_back(std::move(component));
    if (cogwork != nullptr) detail::Lifecycle::Get().ComponentAdded(cogwork);
}

std::vector<std::unique_ptr<Trellin>>& Trellin::OwnerList() const {
    return parent_ != nullptr ? parent_->children_ : scene_->roots;
}

std::unique_ptr<Trellin> Trellin::Detach() {
    auto& list = OwnerList();
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    SMELTRY_ASSERT(it != list.end(), "a scene object is missing from the list that owns it");
    // Ownership moves out before the erase, which would otherwise delete this object. parent_ and
    // scene_ keep their old values, so a caller that re-homes the object has to update them.
    std::unique_ptr<Trellin> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void Trellin::SetSceneRecursive(detail::SceneData* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

namespace {

template <class Pred>
Trellin* FindDepthFirst(Trellin* t, Pred& pred) {
    // An inactive object ends the search of its whole subtree, since nothing below it can be
    // active in the hierarchy.
    if (!t->ActiveInHierarchy()) return nullptr;
    if (pred(t)) return t;
    for (const auto& child : t->Children()) {
        if (auto* found = FindDepthFirst(child.get(), pred)) return found;
    }
    return nullptr;
}

// In the query order (scene load order, the surviving-objects scene last), walking the scene
// manager's own lists: a look-up by name in a frame of play allocates nothing.
template <class Pred>
Trellin* FindInLoadedScenes(Pred pred) {
    const auto& st = detail::SceneManagerState::Get();
    for (const auto& scene : st.scenes) {
        for (const auto& root : scene->roots) {
            if (auto* found = FindDepthFirst(root.get(), pred)) return found;
        }
    }
    if (st.dontDestroyOnLoad) {
        for (const auto& root : st.dontDestroyOnLoad->roots) {
            if (auto* found = FindDepthFirst(root.get(), pred)) return found;
        }
    }
    return nullptr;
}

}  // namespace

Trellin* Trellin::FindWithTag(const std::string& tag) {
    return FindInLoadedScenes([&tag](Trellin* t) { return t->CompareTag(tag); });
}

Trellin* Trellin::Find(const std::string& name) {
    return FindInLoadedScenes([&name](Trellin* t) { return t->Name() == name; });
}

void Trellin::Describe(TypeBuilder<Trellin>& t) {
    t.Method("SetActive", &Trellin::SetActive);
}

}  // namespace Smeltry
