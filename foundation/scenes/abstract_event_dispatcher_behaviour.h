#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/block_pool.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils {

// Where a dispatcher looks for its receivers when it starts.
enum class ReceiverScope : std::int32_t { None = 0, InChildren = 1, Self = 2, Parent = 3, Siblings = 4 };

// A receiver as a dispatcher keeps it: a receiver that is an engine object by its own handle, any
// other (a part held inside a component) by the handle of the engine object that owns it, so a
// receiver whose owner is gone is never reached.
template <class T>
class ReceiverHandle {
  public:
    ReceiverHandle(T* receiver, Smeltry::Object* owner) noexcept : receiver_(receiver), owner_(owner) {}

    T* Get() const noexcept { return owner_.Get() != nullptr ? receiver_ : nullptr; }

  private:
    T* receiver_ = nullptr;
    Smeltry::Ref<Smeltry::Object> owner_;
};

// Base of components that collect, once at start, the receivers of type T around themselves and
// later deliver their own events to them. Receivers are kept as handles; ForEachReceiver passes
// over the ones destroyed since.
template <class T>
class AbstractEventDispatcherBehaviour : public Smeltry::Cogwork {
  public:
    using SmeltryBase = Smeltry::Cogwork;
    using SmeltrySelf = AbstractEventDispatcherBehaviour;
    // Each receiver kind is its own registered type.
    static inline const std::string SmeltryTypeName =
        "AbstractEventDispatcherBehaviour<" + Smeltry::TypeNameOf<T>() + ">";
    using ReceiverScope = Tarsk::Utils::ReceiverScope;

    static void Describe(Smeltry::TypeBuilder<AbstractEventDispatcherBehaviour>& t) {
        t.Field("autoRegisterReceivers", &AbstractEventDispatcherBehaviour::autoRegisterReceivers)
            .Protected();
    }

    // `owner` is the engine object whose life the receiver shares; a receiver that is an engine
    // object may leave it out.
    void AddReceiver(T* receiver, Smeltry::Object* owner = nullptr) {
        if (receiver == nullptr) throw Smeltry::ArgumentNullException("receiver");
        for (const auto& r : receivers) {
            if (r.Get() == receiver)
                throw Smeltry::InvalidOperationException("You already added this receiver.");
        }
        if (owner == nullptr) owner = dynamic_cast<Smeltry::Object*>(receiver);
        if (owner == nullptr) {
            throw Smeltry::ArgumentException(
                "A receiver that is not an engine object needs the object that owns it.");
        }
        receivers.emplace_back(receiver, owner);
    }

    bool RemoveReceiver(T* receiver) {
        for (auto it = receivers.begin(); it != receivers.end(); ++it) {
            if (it->Get() == receiver) {
                receivers.erase(it);
                return true;
            }
        }
        return false;
    }

    bool IsInvalid() const {
        return autoRegisterReceivers == ReceiverScope::Siblings && GetTrellin()->ParentTrellin() == nullptr;
    }

    ReceiverScope AutoRegisterReceivers() const { return autoRegisterReceivers; }
    void SetAutoRegisterReceivers(ReceiverScope scope) { autoRegisterReceivers = scope; }
    // Room from the block pool: a dispatcher woken in a frame of play (a walker's parts as it rises)
    // takes the room of one gone.
    using ReceiverList = std::vector<ReceiverHandle<T>, Smeltry::PoolAllocator<ReceiverHandle<T>>>;
    const ReceiverList& Receivers() const { return receivers; }

  protected:
    void Start() override {
        Smeltry::Trellin* self = GetTrellin();
        switch (autoRegisterReceivers) {
            case ReceiverScope::None:
                break;
            case ReceiverScope::InChildren:
                AppendInChildren(*self);
                break;
            case ReceiverScope::Self:
                Append(*self);
                break;
            case ReceiverScope::Parent:
                for (Smeltry::Trellin* t = self; t != nullptr; t = t->ParentTrellin()) {
                    if (t->ActiveInHierarchy()) Append(*t);
                }
                break;
            case ReceiverScope::Siblings: {
                Smeltry::Trellin* parent = self->ParentTrellin();
                if (parent == nullptr) {
                    Smeltry::Debug::LogError(
                        "Cannot register receivers for siblings as in the root of the scene!", this);
                    break;
                }
                for (std::size_t i = 0; i < parent->Children().size(); ++i) Append(*parent->Children()[i]);
                break;
            }
            default:
                throw Smeltry::ArgumentOutOfRangeException("autoRegisterReceivers");
        }
    }

    void OnDestroy() override { receivers.clear(); }

    // Visits the receivers in order, passing over destroyed ones. Receivers may be added or removed
    // by the visit.
    template <class F>
    void ForEachReceiver(F&& visit) {
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            if (T* receiver = receivers[i].Get()) visit(*receiver);
        }
    }

    ReceiverScope autoRegisterReceivers = ReceiverScope::InChildren;
    ReceiverList receivers;

  private:
    // Straight from the objects' own component lists, with no list of what was found in between.
    void Append(const Smeltry::Trellin& trellin) {
        for (const auto& component : trellin.Components()) {
            if (auto* r = dynamic_cast<T*>(component.get()))
                receivers.emplace_back(r, dynamic_cast<Smeltry::Object*>(r));
        }
    }
    // Depth first, this object first; inactive objects are passed over.
    void AppendInChildren(const Smeltry::Trellin& trellin) {
        if (!trellin.ActiveInHierarchy()) return;
        Append(trellin);
        for (const auto& child : trellin.Children()) AppendInChildren(*child);
    }
};

}  // namespace Tarsk::Utils
