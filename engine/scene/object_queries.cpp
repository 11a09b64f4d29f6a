#include "engine/scene/object_queries.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {

void Visit(const Trellin& t, bool includeInactive, ComponentVisitor visit) {
    if (!includeInactive && !t.ActiveInHierarchy()) return;
    for (const auto& c : t.Components()) visit(c.get());
    for (const auto& child : t.Children()) Visit(*child, includeInactive, visit);
}

}  // namespace

// Straight over the manager's own lists, in the order QueryOrder gives: the visitor may not change
// the hierarchy, so nothing needs copying and a query allocates nothing.
void ForEachLoadedComponent(bool includeInactive, ComponentVisitor visit) {
    const auto& st = detail::SceneManagerState::Get();
    for (const auto& scene : st.scenes) {
        for (const auto& root : scene->roots) Visit(*root, includeInactive, visit);
    }
    if (st.dontDestroyOnLoad) {
        for (const auto& root : st.dontDestroyOnLoad->roots) Visit(*root, includeInactive, visit);
    }
}

}  // namespace Smeltry
