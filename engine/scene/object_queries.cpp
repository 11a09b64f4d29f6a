#include "engine/scene/object_queries.h"

#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

void Visit(const Trellin& t, bool includeInactive, const std::function<void(Component*)>& visit) {
    if (!includeInactive && !t.ActiveInHierarchy()) return;
    for (const auto& c : t.Components()) visit(c.get());
    for (const auto& child : t.Children()) Visit(*child, includeInactive, visit);
}

}  // namespace

void ForEachLoadedComponent(bool includeInactive, const std::function<void(Component*)>& visit) {
    for (const Scene& scene : SceneManager::QueryOrder()) {
        for (Trellin* root : scene.GetRootTrellins()) Visit(*root, includeInactive, visit);
    }
}

}  // namespace Smeltry
