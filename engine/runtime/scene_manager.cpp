#include "engine/runtime/scene_manager.h"

#include <algorithm>

#include "engine/runtime/lifecycle.h"
#include "engine/runtime/scene_manager_state.h"
#include "engine/runtime/trellin.h"

namespace Smeltry {

namespace detail {

namespace {
// Scenes already out of the loaded list whose unload is being announced: listeners of
// SceneUnloaded still read their name and path.
std::vector<const SceneData*> g_announcing;
}  // namespace

SceneManagerState& SceneManagerState::Get() {
    static SceneManagerState state;
    return state;
}

SceneData* SceneManagerState::Find(int handle) const {
    if (handle == 0) return nullptr;
    for (const auto& s : scenes) {
        if (s->handle == handle) return s.get();
    }
    if (dontDestroyOnLoad && dontDestroyOnLoad->handle == handle) return dontDestroyOnLoad.get();
    for (const SceneData* s : g_announcing) {
        if (s->handle == handle) return const_cast<SceneData*>(s);
    }
    return nullptr;
}

SceneData* SceneManagerState::EnsureDontDestroyOnLoad() {
    if (!dontDestroyOnLoad) dontDestroyOnLoad = std::make_unique<SceneData>(nextHandle++, "DontDestroyOnLoad", "");
    return dontDestroyOnLoad.get();
}

}  // namespace detail

using detail::SceneManagerState;

namespace {

// Tears down every root of a scene. Callbacks may create objects in the scene while it goes;
// those are torn down as well, until the scene is empty.
void DestroyRoots(detail::SceneData& data) {
    while (!data.roots.empty()) {
        detail::Lifecycle::Get().DestroyTrellinNow(data.roots.front().get());
    }
}

// Unloads every loaded scene. Teardown callbacks may load or unload scenes themselves, so this
// works from a list taken first; a scene already being unloaded is left to that unload.
void UnloadAll() {
    for (;;) {
        std::vector<Scene> loaded;
        for (const auto& s : SceneManagerState::Get().scenes) {
            if (s->loaded) loaded.push_back(s->AsScene());
        }
        if (loaded.empty()) return;
        for (const Scene& scene : loaded) SceneManager::UnloadScene(scene);
    }
}

}  // namespace

int SceneManager::SceneCount() { return static_cast<int>(SceneManagerState::Get().scenes.size()); }

Scene SceneManager::GetSceneAt(int index) {
    auto& st = SceneManagerState::Get();
    if (index < 0 || index >= static_cast<int>(st.scenes.size())) return {};
    return st.scenes[static_cast<std::size_t>(index)]->AsScene();
}

Scene SceneManager::GetActiveScene() {
    auto* d = SceneManagerState::Get().Find(SceneManagerState::Get().activeHandle);
    return d ? d->AsScene() : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    auto& st = SceneManagerState::Get();
    auto* d = st.Find(scene.Handle());
    if (d == nullptr || d == st.dontDestroyOnLoad.get()) return false;
    const Scene previous = GetActiveScene();
    st.activeHandle = d->handle;
    if (!(previous == scene)) ActiveSceneChanged().Invoke(previous, scene);
    return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
    for (const auto& s : SceneManagerState::Get().scenes) {
        if (s->name == name) return s->AsScene();
    }
    return {};
}

Scene SceneManager::GetSceneByPath(const std::string& path) {
    for (const auto& s : SceneManagerState::Get().scenes) {
        if (s->path == path) return s->AsScene();
    }
    return {};
}

Scene SceneManager::DontDestroyOnLoadScene() { return SceneManagerState::Get().EnsureDontDestroyOnLoad()->AsScene(); }

Scene SceneManager::CreateScene(const std::string& name, LoadSceneMode mode, const std::string& path) {
    auto& st = SceneManagerState::Get();
    if (mode == LoadSceneMode::Single) UnloadAll();
    st.scenes.push_back(std::make_unique<detail::SceneData>(st.nextHandle++, name, path));
    const Scene scene = st.scenes.back()->AsScene();
    if (mode == LoadSceneMode::Single || st.Find(st.activeHandle) == nullptr ||
        st.activeHandle == (st.dontDestroyOnLoad ? st.dontDestroyOnLoad->handle : 0)) {
        SetActiveScene(scene);
    }
    SceneLoaded().Invoke(scene, mode);
    return scene;
}

bool SceneManager::UnloadScene(Scene scene) {
    auto& st = SceneManagerState::Get();
    auto it = std::find_if(st.scenes.begin(), st.scenes.end(),
                           [&](const auto& s) { return s->handle == scene.Handle(); });
    if (it == st.scenes.end()) return false;
    detail::SceneData* data = it->get();
    // A teardown callback unloading the scene that is being torn down: that unload is under way.
    if (!data->loaded) return false;
    data->loaded = false;
    DestroyRoots(*data);
    // Teardown callbacks may have loaded or unloaded other scenes: look this one up again.
    it = std::find_if(st.scenes.begin(), st.scenes.end(), [&](const auto& s) { return s->handle == scene.Handle(); });
    std::unique_ptr<detail::SceneData> owned = std::move(*it);
    st.scenes.erase(it);
    if (st.activeHandle == scene.Handle()) st.activeHandle = st.scenes.empty() ? 0 : st.scenes.front()->handle;
    detail::g_announcing.push_back(owned.get());
    struct Unannounce {
        const detail::SceneData* data;
        ~Unannounce() { std::erase(detail::g_announcing, data); }
    } unannounce{owned.get()};
    SceneUnloaded().Invoke(scene);
    return true;
}

Event<Scene, LoadSceneMode>& SceneManager::SceneLoaded() {
    static Event<Scene, LoadSceneMode> event;
    return event;
}

Event<Scene>& SceneManager::SceneUnloaded() {
    static Event<Scene> event;
    return event;
}

Event<Scene, Scene>& SceneManager::ActiveSceneChanged() {
    static Event<Scene, Scene> event;
    return event;
}

std::vector<Scene> SceneManager::QueryOrder() {
    auto& st = SceneManagerState::Get();
    std::vector<Scene> out;
    out.reserve(st.scenes.size() + 1);
    for (const auto& s : st.scenes) out.push_back(s->AsScene());
    if (st.dontDestroyOnLoad) out.push_back(st.dontDestroyOnLoad->AsScene());
    return out;
}

void SceneManager::ResetAll() {
    auto& st = SceneManagerState::Get();
    UnloadAll();
    if (st.dontDestroyOnLoad) {
        DestroyRoots(*st.dontDestroyOnLoad);
        st.dontDestroyOnLoad.reset();
    }
    st.activeHandle = 0;
}

}  // namespace Smeltry
