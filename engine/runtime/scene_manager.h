#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/runtime/scene.h"

namespace Smeltry {

enum class LoadSceneMode { Single = 0, Additive = 1 };

// The loaded scenes, in load order, and the active one (where new objects are created). Objects
// marked to survive scene changes live in a scene of their own that is not in the list.
class SceneManager {
public:
    static int SceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByName(const std::string& name);
    static Scene GetSceneByPath(const std::string& path);
    // The scene that holds the objects that survive scene changes.
    static Scene DontDestroyOnLoadScene();

    // Creates an empty loaded scene. Single mode first unloads every loaded scene (not the one of
    // surviving objects). Raises SceneLoaded.
    static Scene CreateScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive,
                             const std::string& path = {});
    // Unloads a scene at once: its objects get OnDisable and OnDestroy, then are freed.
    static bool UnloadScene(Scene scene);

    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    static Event<Scene, Scene>& ActiveSceneChanged();

    // Loaded scenes in load order, then the surviving-objects scene: the order object queries use.
    static std::vector<Scene> QueryOrder();

    // Engine use: drops every scene (shutdown).
    static void ResetAll();
};

}  // namespace Smeltry
