/*
 * Looks a scene's handle up again on each call, so a handle that outlives its scene gives empty
 * results rather than a dangling pointer.
 */
#include "engine/scene/scene.h"

#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {
// Name and Path return references, so their fallback must outlive the call.
const std::string kEmpty;
}

detail::SceneData* Scene::Data() const {
    return detail::SceneManagerState::Get().Find(handle_);
}

bool Scene::IsValid() const {
    return Data() != nullptr;
}

// Staged and unloading scenes are still found by handle, so one can be valid yet not loaded.
bool Scene::IsLoaded() const {
    auto* d = Data();
    return d != nullptr && d->loaded;
}

const std::string& Scene::Name() const {
    auto* d = Data();
    return d ? d->name : kEmpty;
}

const std::string& Scene::Path() const {
    auto* d = Data();
    return d ? d->path : kEmpty;
}

int Scene::RootCount() const {
    auto* d = Data();
    return d ? static_cast<int>(d->roots.size()) : 0;
}

// A snapshot of borrowed pointers; the scene keeps ownership.
std::vector<Trellin*> Scene::GetRootTrellins() const {
    std::vector<Trellin*> out;
    if (auto* d = Data()) {
        out.reserve(d->roots.size());
        for (const auto& r : d->roots) out.push_back(r.get());
    }
    return out;
}

namespace detail {

SceneData::SceneData(int h, std::string n, std::string p)
    : handle(h), name(std::move(n)), path(std::move(p)) {}

// Defaulted here because destroying roots needs the complete Trellin type, which the header only
// forward-declares.
SceneData::~SceneData() = default;

}  // namespace detail

}  // namespace Smeltry
