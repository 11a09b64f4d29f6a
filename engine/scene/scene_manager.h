#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/event/event.h"
#include "engine/scene/scene.h"

namespace Smeltry {

class AsyncOperation;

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
    // Loads the scene file of a scene path ("Game/Scenes/Core", read from the content root's
    // Game/Scenes/Core.smeltry) or of its asset path ("Assets/Game/Scenes/Core.smeltry"), at once.
    // Single mode first unloads every loaded scene except the surviving objects; the new scene
    // becomes the active one. A file that cannot be loaded logs one error, changes nothing and
    // gives an invalid scene.
    static Scene LoadScene(const std::string& path, LoadSceneMode mode = LoadSceneMode::Single);
    // The same, carried out by the frame loop on a later frame. Loads run one after another in
    // the order they were started; one that waits for allowSceneActivation holds back the ones
    // behind it. A load that fails ends done, with its error logged and in error().
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads a scene at once: its objects get OnDisable and OnDestroy, then are freed.
    static bool UnloadScene(Scene scene);

    // A scene file's objects are built and not yet awake. What a listener throws fails the load,
    // which then leaves nothing of the scene behind (the navigation mesh beside a scene is built
    // here, so a broken one stops its scene).
    static Event<Scene>& SceneStaged();
    static Event<Scene, LoadSceneMode>& SceneLoaded();
    static Event<Scene>& SceneUnloaded();
    static Event<Scene, Scene>& ActiveSceneChanged();

    // Loaded scenes in load order, then the surviving-objects scene: the order object queries use.
    static std::vector<Scene> QueryOrder();

    // Engine use: drops every scene (shutdown).
    static void ResetAll();
};

}  // namespace Smeltry
