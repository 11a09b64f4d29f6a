#pragma once

#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/data/async_operation.h"
#include "engine/data/resources.h"
#include "engine/object/exceptions.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay {

// Loads a rig template by resource name on a later frame and makes one instance of it in the active
// scene; a missing template or one without the rig's root component fails the task.
template <class TRig>
Smeltry::Task<TRig*> LoadRigAsync(std::string resourceName) {
    std::shared_ptr<Smeltry::ResourceRequest> request =
        Smeltry::Resources::LoadAsync<Smeltry::Trellin>(resourceName);
    // Named, not a temporary inside the co_await: GCC 12 frees such temporaries too early.
    const auto loaded = [request] { return request->isDone(); };
    co_await Smeltry::WaitUntil(loaded);
    const auto* original = dynamic_cast<const Smeltry::Trellin*>(request->asset());
    if (original == nullptr) {
        throw Smeltry::InvalidOperationException("Cannot load the player rig \"" + resourceName + "\"");
    }
    Smeltry::Trellin* instance = Smeltry::Instantiate(original);
    TRig* rig = instance->GetComponent<TRig>();
    if (rig == nullptr) {
        Smeltry::Object::Destroy(instance);
        throw Smeltry::InvalidOperationException("The player rig \"" + resourceName +
                                                 "\" has no rig at its root");
    }
    co_return rig;
}

}  // namespace Grimhollow::Gameplay
