#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Tarsk::Utils {

// The process-wide list through which start-up and the scene loader announce scene life-cycle
// moments to whoever implements the matching handler interface. Receivers are kept as handles: one
// destroyed before the next purge is passed over, not called.
class SceneBroadcaster {
  public:
    // Appends the receiver; registering it twice makes it hear every broadcast twice.
    static void RegisterReceiver(Smeltry::Object* receiver) { receivers.emplace_back(receiver); }
    template <class R>
    requires(!std::is_convertible_v<R*, Smeltry::Object*> &&
             std::is_polymorphic_v<R>) static void RegisterReceiver(R* receiver) {
        RegisterReceiver(dynamic_cast<Smeltry::Object*>(receiver));
    }

    // Calls `fn` for every registered receiver that is a T, the last registered first. Receivers
    // registered while it runs wait for the next broadcast; a purge while it runs ends it.
    template <class T, class F>
    static void BroadcastEvent(F&& fn) {
        const std::uint64_t generation = purges;
        for (std::size_t i = receivers.size(); i-- > 0;) {
            if (purges != generation || i >= receivers.size()) return;
            Smeltry::Object* object = receivers[i].Get();
            if (object == nullptr) continue;
            T* receiver = dynamic_cast<T*>(object);
            if (receiver == nullptr) continue;
            if constexpr (std::is_invocable_v<F&, T&>) {
                fn(*receiver);
            } else {
                fn(receiver);
            }
        }
    }

    // Empties the list; every receiver registers again after a scene load.
    static void PurgeAllReceivers() {
        receivers.clear();
        ++purges;
    }

    static std::size_t ReceiverCount() { return receivers.size(); }

  private:
    static inline std::vector<Smeltry::Ref<Smeltry::Object>> receivers;
    static inline std::uint64_t purges = 0;
};

}  // namespace Tarsk::Utils
