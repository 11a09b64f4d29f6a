#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/scene.h"

namespace Smeltry::detail {

// The scene manager's storage: loaded scenes in load order and the scene of surviving objects.
struct SceneManagerState {
    static SceneManagerState& Get();

    SceneData* Find(int handle) const;
    SceneData* EnsureDontDestroyOnLoad();

    std::vector<std::unique_ptr<SceneData>> scenes;
    std::unique_ptr<SceneData> dontDestroyOnLoad;
    int activeHandle = 0;
    int nextHandle = 1;
};

}  // namespace Smeltry::detail
