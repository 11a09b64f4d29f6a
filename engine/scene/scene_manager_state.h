#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry::detail {

struct PendingSceneLoad;

// The scene manager's storage: loaded scenes in load order and the scene of surviving objects.
// Two kinds of scenes stay out of the loaded list and out of every query: scenes being built from
// a file (staged until the whole file has loaded) and the scene that holds loaded templates.
struct SceneManagerState {
    static SceneManagerState& Get();

    SceneData* Find(int handle) const;
    SceneData* EnsureDontDestroyOnLoad();
    SceneData* EnsureAssets();

    // A new scene for a load to build into; not loaded, not listed.
    SceneData* CreateStaged(const std::string& name, const std::string& path);
    // Destroys a staged scene and everything built into it.
    void DropStaged(int handle);
    // Makes a staged scene a loaded one: a single load first unloads every loaded scene. Then the
    // roots get the active flags the file gave them (their components wake), and SceneLoaded is
    // raised. Returns the scene (invalid if a callback unloaded it meanwhile).
    Scene CommitStaged(int handle, LoadSceneMode mode, const std::vector<std::pair<InstanceId, bool>>& roots);

    std::vector<std::unique_ptr<SceneData>> scenes;
    std::unique_ptr<SceneData> dontDestroyOnLoad;
    std::vector<std::unique_ptr<SceneData>> staged;
    std::unique_ptr<SceneData> assets;
    // Scenes whose SceneUnloaded is being raised: unloaded (and empty), still readable.
    std::vector<std::unique_ptr<SceneData>> unloading;
    std::deque<std::shared_ptr<PendingSceneLoad>> asyncLoads;
    int activeHandle = 0;
    int nextHandle = 1;
};

}  // namespace Smeltry::detail
