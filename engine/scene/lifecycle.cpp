#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"

namespace Smeltry::detail {

namespace {

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// A component's callback failing must not take the frame down with it: the engine logs it and
// carries on with the next component, as the game's code expects.
template <class F>
void Guarded(Cogwork* c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e, c);
    }
}

template <class F>
void PostOrder(Trellin* t, F&& f) {
    for (std::size_t i = 0; i < t->Children().size(); ++i) PostOrder(t->Children()[i].get(), f);
    f(t);
}

struct Visit {
    InstanceId id;
    Cogwork* cogwork;
};

// The list one walk fills. Walks nest (a callback activates another hierarchy), so each depth keeps
// a list of its own; the lists keep their capacity, so steady activation and deactivation allocate
// nothing.
struct VisitList {
    VisitList() : visits(Acquire()) {}
    ~VisitList() { --Depth(); }
    VisitList(const VisitList&) = delete;
    VisitList& operator=(const VisitList&) = delete;
    std::vector<Visit>& visits;

  private:
    static std::size_t& Depth() {
        static std::size_t depth = 0;
        return depth;
    }
    static std::vector<Visit>& Acquire() {
        static std::vector<std::unique_ptr<std::vector<Visit>>> lists;
        std::size_t& depth = Depth();
        if (depth == lists.size()) lists.push_back(std::make_unique<std::vector<Visit>>());
        std::vector<Visit>& list = *lists[depth++];
        list.clear();
        return list;
    }
};

void CollectCogworks(Trellin* t, bool childrenFirst, std::vector<Visit>& out) {
    const auto addOwn = [t, &out] {
        for (const auto& component : t->Components()) {
            if (auto* c = dynamic_cast<Cogwork*>(component.get())) out.push_back({c->GetInstanceID(), c});
        }
    };
    if (!childrenFirst) addOwn();
    for (const auto& child : t->Children()) CollectCogworks(child.get(), childrenFirst, out);
    if (childrenFirst) addOwn();
}

// Callbacks may add, remove or destroy components and whole objects while a hierarchy is walked,
// so a walk lists what it will visit first and passes over whatever is gone by its turn. Components
// added on the way need no visit: they were activated (or not) when they were added.
template <class F>
void ForEachCogwork(Trellin* root, bool childrenFirst, F&& f) {
    VisitList list;
    std::vector<Visit>& visits = list.visits;
    CollectCogworks(root, childrenFirst, visits);
    for (const Visit& v : visits) {
        if (ObjectRegistry::IsAlive(v.id)) f(v.cogwork);
    }
}

}  // namespace

Lifecycle& Lifecycle::Get() {
    static Lifecycle instance;
    return instance;
}

void Lifecycle::ComponentAdded(Cogwork* c) {
    if (c->GetTrellin()->ActiveInHierarchy()) Activate(c);
}

void Lifecycle::Activate(Cogwork* c) {
    if (c->destroying_) return;
    const InstanceId id = c->GetInstanceID();
    if (!c->awoken_) {
        c->awoken_ = true;
        Guarded(c, [c] { c->Awake(); });
    }
    // Awake may have disabled, deactivated or destroyed it.
    if (!ObjectRegistry::IsAlive(id)) return;
    if (c->enabled_ && !c->enabledCalled_ && c->GetTrellin()->ActiveInHierarchy()) Enable(c);
}

void Lifecycle::Enable(Cogwork* c) {
    c->enabledCalled_ = true;
    c->activeSlot_ = active_.size();
    active_.push_back(c);
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        startQueue_.push_back(c);
    }
    Guarded(c, [c] { c->OnEnable(); });
}

void Lifecycle::Disable(Cogwork* c) {
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    if (c->activeSlot_ != kNoSlot) {
        active_[c->activeSlot_] = nullptr;
        c->activeSlot_ = kNoSlot;
        ++activeHoles_;
    }
    Guarded(c, [c] { c->OnDisable(); });
}

void Lifecycle::TrellinActivated(Trellin* root) {
    ForEachCogwork(root, false, [this](Cogwork* c) {
        if (c->GetTrellin()->ActiveInHierarchy()) Activate(c);
    });
}

void Lifecycle::TrellinDeactivated(Trellin* root) {
    ForEachCogwork(root, false, [this](Cogwork* c) {
        if (!c->GetTrellin()->ActiveInHierarchy()) Disable(c);
    });
}

void Lifecycle::EnabledChanged(Cogwork* c) {
    if (!c->GetTrellin()->ActiveInHierarchy()) return;
    if (c->enabled_) {
        Activate(c);
    } else {
        Disable(c);
    }
}

void Lifecycle::Forget(Cogwork* c) noexcept {
    if (c->activeSlot_ != kNoSlot && c->activeSlot_ < active_.size() && active_[c->activeSlot_] == c) {
        active_[c->activeSlot_] = nullptr;
        ++activeHoles_;
    }
    c->activeSlot_ = kNoSlot;
    if (c->startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Cogwork*>(nullptr));
        std::replace(startRunning_.begin(), startRunning_.end(), c, static_cast<Cogwork*>(nullptr));
        c->startQueued_ = false;
    }
}

void Lifecycle::RequestDestroy(Object* object, float delay) {
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the Trellin instead.",
                        object);
        return;
    }
    if (dynamic_cast<Trellin*>(object) == nullptr && dynamic_cast<Component*>(object) == nullptr) {
        Debug::LogError(
            "Only scene objects and components can be destroyed; other objects belong to their owners.");
        return;
    }
    destroyQueue_.push_back({object->GetInstanceID(), object, Time::time() + std::max(delay, 0.0f)});
}

void Lifecycle::DestroyNow(Object* object) {
    if (auto* t = dynamic_cast<Trellin*>(object)) {
        DestroyTrellinNow(t);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponentNow(c);
    } else {
        RequestDestroy(object, 0.0f);  // logs the refusal
    }
}

// Both teardown walks stop once the root is gone (a callback destroyed it at once) and pass over
// objects a callback moved out of the dying hierarchy.
void Lifecycle::CallDisableTree(Trellin* root) {
    const InstanceId rootId = root->GetInstanceID();
    ForEachCogwork(root, true, [this, root, rootId](Cogwork* c) {
        if (!ObjectRegistry::IsAlive(rootId) || !c->GetTransform()->IsChildOf(root->GetTransform())) return;
        Disable(c);
    });
}

void Lifecycle::CallDestroyTree(Trellin* root) {
    const InstanceId rootId = root->GetInstanceID();
    ForEachCogwork(root, true, [root, rootId](Cogwork* c) {
        if (!ObjectRegistry::IsAlive(rootId) || !c->GetTransform()->IsChildOf(root->GetTransform())) return;
        if (c->destroying_) return;
        c->destroying_ = true;
        if (c->awoken_) Guarded(c, [c] { c->OnDestroy(); });
        if (c->destroyCancellation_) c->destroyCancellation_->Cancel();
    });
}

void Lifecycle::DestroyTrellinNow(Trellin* t) {
    if (t == nullptr || !t->IsAlive()) return;
    const InstanceId id = t->GetInstanceID();
    CallDisableTree(t);
    if (!ObjectRegistry::IsAlive(id)) return;  // a callback destroyed it already
    CallDestroyTree(t);
    if (!ObjectRegistry::IsAlive(id)) return;
    // From here every Ref into the hierarchy reads null, before any destructor runs.
    PostOrder(t, [](Trellin* node) {
        for (const auto& c : node->Components()) c->MarkDestroyed();
        node->MarkDestroyed();
    });
    std::unique_ptr<Trellin> owned = t->Detach();
    owned.reset();
}

void Lifecycle::DestroyComponentNow(Component* component) {
    if (dynamic_cast<Transform*>(component) != nullptr) {
        RequestDestroy(component, 0.0f);  // logs the refusal
        return;
    }
    const InstanceId id = component->GetInstanceID();
    if (auto* c = dynamic_cast<Cogwork*>(component)) {
        if (c->destroying_) return;
        Disable(c);
        if (!ObjectRegistry::IsAlive(id)) return;
        c->destroying_ = true;
        if (c->awoken_) Guarded(c, [c] { c->OnDestroy(); });
        if (c->destroyCancellation_) c->destroyCancellation_->Cancel();
        if (!ObjectRegistry::IsAlive(id)) return;
    }
    component->MarkDestroyed();
    Trellin* owner = component->GetTrellin();
    auto& list = owner->components_;
    auto it =
        std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
    if (it != list.end()) {
        std::unique_ptr<Component> owned = std::move(*it);
        list.erase(it);
        owned.reset();
    }
}

void Lifecycle::DontDestroyOnLoad(Object* object) {
    Trellin* t = dynamic_cast<Trellin*>(object);
    if (t == nullptr) {
        if (auto* c = dynamic_cast<Component*>(object)) t = c->GetTrellin();
    }
    if (t == nullptr) return;
    if (t->ParentTrellin() != nullptr) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects.", t);
        return;
    }
    Scene target = SceneManager::DontDestroyOnLoadScene();
    if (t->GetScene() == target) return;
    std::unique_ptr<Trellin> owned = t->Detach();
    auto* data = target.Data();
    t->SetSceneRecursive(data);
    data->roots.push_back(std::move(owned));
}

void Lifecycle::RunStart() {
    if (startQueue_.empty()) return;
    // Components that become active while these Start calls run wait for the next frame. Forget
    // clears entries of this running list too, so a Start that destroys a later one is safe.
    startRunning_.clear();
    startRunning_.swap(startQueue_);
    for (std::size_t i = 0; i < startRunning_.size(); ++i) {
        Cogwork* c = startRunning_[i];
        if (c == nullptr) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_) continue;  // a disabled one queues again when enabled
        c->started_ = true;
        Guarded(c, [c] { c->Start(); });
    }
    startRunning_.clear();
    Compact();
}

template <class F>
void Lifecycle::ForEachActive(F&& f) {
    ++iterating_;
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Cogwork* c = active_[i];
        if (c == nullptr || !c->started_) continue;
        Guarded(c, [&f, c] { f(c); });
    }
    --iterating_;
    Compact();
}

void Lifecycle::RunFixedUpdate() {
    ForEachActive([](Cogwork* c) { c->FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
    ForEachActive([](Cogwork* c) { c->Update(); });
}

void Lifecycle::RunLateUpdate() {
    ForEachActive([](Cogwork* c) { c->LateUpdate(); });
}

void Lifecycle::BroadcastFocus(bool focused) {
    ForEachActive([focused](Cogwork* c) { c->OnApplicationFocus(focused); });
}

void Lifecycle::BroadcastPause(bool paused) {
    ForEachActive([paused](Cogwork* c) { c->OnApplicationPause(paused); });
}

void Lifecycle::BroadcastQuit() {
    ForEachActive([](Cogwork* c) { c->OnApplicationQuit(); });
}

void Lifecycle::SendTriggerEnter(Cogwork* c, Collider* other) {
    if (c->destroying_ || !c->IsAlive()) return;
    Guarded(c, [c, other] { c->OnTriggerEnter(other); });
}

void Lifecycle::SendTriggerExit(Cogwork* c, Collider* other) {
    if (c->destroying_ || !c->IsAlive()) return;
    Guarded(c, [c, other] { c->OnTriggerExit(other); });
}

void Lifecycle::RunDestroys() {
    if (destroyQueue_.empty()) return;
    const float now = Time::time();
    std::vector<PendingDestroy> later;
    // OnDestroy handlers may ask for more destruction; those due now run in this same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        const PendingDestroy entry = destroyQueue_[i];
        if (!ObjectRegistry::IsAlive(entry.id)) continue;
        if (entry.dueTime > now) {
            later.push_back(entry);
            continue;
        }
        DestroyNow(entry.object);
    }
    destroyQueue_.swap(later);
}

void Lifecycle::Compact() {
    if (iterating_ > 0 || activeHoles_ == 0) return;
    if (activeHoles_ * 4 < active_.size() && activeHoles_ < 64) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        Cogwork* c = active_[i];
        if (c == nullptr) continue;
        c->activeSlot_ = out;
        active_[out++] = c;
    }
    active_.resize(out);
    activeHoles_ = 0;
}

void Lifecycle::Reset() {
    for (Cogwork* c : active_) {
        if (c != nullptr) c->activeSlot_ = kNoSlot;
    }
    active_.clear();
    activeHoles_ = 0;
    startQueue_.clear();
    startRunning_.clear();
    destroyQueue_.clear();
}

}  // namespace Smeltry::detail
