#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/data/asset_database.h"
#include "engine/data/async_operation.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/data/resources.h"
#include "engine/data/scene_file_reader.h"
#include "engine/event/frame_hooks.h"
#include "engine/object/block_pool.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager_state.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

namespace {
void UnloadAll();

// Play after a load builds things for the first time (objects woken in play, their tweens and
// callbacks); their small blocks come from spares laid in at the load rather than from the heap.
// Every size to 512 bytes, as full as a size keeps: some 2 MB, which a fight's worth of zombies
// woken in play (their health bars' words and damage figures, some thirty tweens each) draws on.
constexpr std::size_t kStockedBlockSize = 512;
constexpr std::size_t kStockedBlocks = 512;

void AnnounceLoaded(Scene scene, LoadSceneMode mode) {
    BlockPool::Stock(kStockedBlockSize, kStockedBlocks);
    SceneManager::SceneLoaded().Invoke(scene, mode);
}
}  // namespace

namespace detail {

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
    for (const auto& s : staged) {
        if (s->handle == handle) return s.get();
    }
    if (assets && assets->handle == handle) return assets.get();
    for (const auto& s : unloading) {
        if (s->handle == handle) return s.get();
    }
    return nullptr;
}

SceneData* SceneManagerState::EnsureAssets() {
    if (!assets) {
        assets = std::make_unique<SceneData>(nextHandle++, "Assets", "");
        assets->loaded = false;
    }
    return assets.get();
}

// A pending asynchronous scene load. The scene it builds into is known by handle only: it may be
// dropped (engine shutdown) while the load waits.
struct PendingSceneLoad {
    std::shared_ptr<AsyncOperation> operation;
    std::string path;
    LoadSceneMode mode = LoadSceneMode::Single;
    int startFrame = 0;
    int stagedHandle = 0;
    std::vector<std::pair<InstanceId, bool>> roots;
};

SceneData* SceneManagerState::EnsureDontDestroyOnLoad() {
    if (!dontDestroyOnLoad)
        dontDestroyOnLoad = std::make_unique<SceneData>(nextHandle++, "DontDestroyOnLoad", "");
    return dontDestroyOnLoad.get();
}

namespace {

// Tears down every root of a scene. Callbacks may create objects in the scene while it goes;
// those are torn down as well, until the scene is empty.
void DestroyRoots(SceneData& data) {
    while (!data.roots.empty()) {
        Lifecycle::Get().DestroyTrellinNow(data.roots.front().get());
    }
}

}  // namespace

SceneData* SceneManagerState::CreateStaged(const std::string& name, const std::string& path) {
    staged.push_back(std::make_unique<SceneData>(nextHandle++, name, path));
    staged.back()->loaded = false;
    return staged.back().get();
}

void SceneManagerState::DropStaged(int handle) {
    auto it = std::find_if(staged.begin(), staged.end(), [&](const auto& s) { return s->handle == handle; });
    if (it == staged.end()) return;
    // Nothing built into a staged scene has woken, so this tears down without callbacks.
    DestroyRoots(**it);
    it = std::find_if(staged.begin(), staged.end(), [&](const auto& s) { return s->handle == handle; });
    if (it != staged.end()) staged.erase(it);
}

Scene SceneManagerState::CommitStaged(int handle, LoadSceneMode mode,
                                      const std::vector<std::pair<InstanceId, bool>>& roots) {
    auto it = std::find_if(staged.begin(), staged.end(), [&](const auto& s) { return s->handle == handle; });
    if (it == staged.end()) return {};
    std::unique_ptr<SceneData> owned = std::move(*it);
    staged.erase(it);
    if (mode == LoadSceneMode::Single) UnloadAll();
    owned->loaded = true;
    scenes.push_back(std::move(owned));
    const Scene scene = scenes.back()->AsScene();
    if (mode == LoadSceneMode::Single || Find(activeHandle) == nullptr ||
        activeHandle == (dontDestroyOnLoad ? dontDestroyOnLoad->handle : 0)) {
        SceneManager::SetActiveScene(scene);
    }
    for (const auto& [id, active] : roots) {
        auto* t = dynamic_cast<Trellin*>(ObjectRegistry::Find(id));
        if (t != nullptr && active) t->SetActive(true);
    }
    if (!scene.IsValid()) return {};
    AnnounceLoaded(scene, mode);
    return scene;
}

}  // namespace detail

using detail::SceneManagerState;

namespace {

std::string SceneFileOf(const std::string& path) {
    return ContentPaths::ScenePathOf(path) + std::string(ContentPaths::kSceneExtension);
}

// Builds a pending load's scene; true when it is staged and ready for activation.
bool StageAsync(detail::PendingSceneLoad& load) {
    auto& st = SceneManagerState::Get();
    const std::string file = SceneFileOf(load.path);
    std::string name = ContentPaths::ScenePathOf(load.path);
    if (auto slash = name.rfind('/'); slash != std::string::npos) name = name.substr(slash + 1);
    int handle = 0;
    try {
        const std::string text = ContentPaths::ReadFile(file);
        detail::SceneData* staged = st.CreateStaged(name, "Assets/" + file);
        handle = staged->handle;
        for (const auto& b : SceneFileReader::BuildScene(text, file, staged->AsScene())) {
            load.roots.emplace_back(b.trellin ? b.trellin->GetInstanceID() : InstanceId(), b.active);
        }
        SceneManager::SceneStaged().Invoke(staged->AsScene());
    } catch (const std::exception& e) {
        if (handle != 0) st.DropStaged(handle);
        Debug::LogError(e.what());
        load.operation->Finish(e.what());
        return false;
    }
    load.stagedHandle = handle;
    load.operation->ReportProgress(0.9f);
    return true;
}

// Carries the queued loads forward, in the order started, on frames after the one they began in.
void AdvanceAsyncLoads() {
    auto& queue = SceneManagerState::Get().asyncLoads;
    while (!queue.empty()) {
        std::shared_ptr<detail::PendingSceneLoad> load = queue.front();
        if (Time::frameCount() <= load->startFrame) return;
        if (load->stagedHandle == 0 && !StageAsync(*load)) {
            queue.pop_front();
            continue;
        }
        if (!load->operation->allowSceneActivation()) return;
        queue.pop_front();
        const Scene scene =
            SceneManagerState::Get().CommitStaged(load->stagedHandle, load->mode, load->roots);
        load->operation->Finish(scene.IsValid() ? std::string()
                                                : "the scene was unloaded while it activated");
    }
}

void DropAsyncLoads() {
    auto& st = SceneManagerState::Get();
    while (!st.asyncLoads.empty()) {
        std::shared_ptr<detail::PendingSceneLoad> load = st.asyncLoads.front();
        st.asyncLoads.pop_front();
        if (load->stagedHandle != 0) st.DropStaged(load->stagedHandle);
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

int SceneManager::SceneCount() {
    return static_cast<int>(SceneManagerState::Get().scenes.size());
}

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
    // A scene path ("Game/Scenes/Core") names the scene whose asset path it gives.
    const std::string assetPath = ContentPaths::SceneAssetPath(path);
    for (const auto& s : SceneManagerState::Get().scenes) {
        if (s->path == assetPath) return s->AsScene();
    }
    return {};
}

Scene SceneManager::DontDestroyOnLoadScene() {
    return SceneManagerState::Get().EnsureDontDestroyOnLoad()->AsScene();
}

Scene SceneManager::CreateScene(const std::string& name, LoadSceneMode mode, const std::string& path) {
    auto& st = SceneManagerState::Get();
    if (mode == LoadSceneMode::Single) UnloadAll();
    st.scenes.push_back(std::make_unique<detail::SceneData>(st.nextHandle++, name, path));
    const Scene scene = st.scenes.back()->AsScene();
    if (mode == LoadSceneMode::Single || st.Find(st.activeHandle) == nullptr ||
        st.activeHandle == (st.dontDestroyOnLoad ? st.dontDestroyOnLoad->handle : 0)) {
        SetActiveScene(scene);
    }
    AnnounceLoaded(scene, mode);
    return scene;
}

Scene SceneManager::LoadScene(const std::string& path, LoadSceneMode mode) {
    const std::string file = SceneFileOf(path);
    std::string text;
    try {
        text = ContentPaths::ReadFile(file);
    } catch (const ContentException& e) {
        Debug::LogError(e.what());
        return {};
    }
    return SceneFileReader::LoadText(text, file, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path, LoadSceneMode mode) {
    // The frame loop's hook lives as long as the process; it does nothing while no load waits.
    static Subscription hook = FrameHooks::Add(FramePhase::Input, [] { AdvanceAsyncLoads(); });
    auto load = std::make_shared<detail::PendingSceneLoad>();
    load->operation = std::make_shared<AsyncOperation>();
    load->path = path;
    load->mode = mode;
    load->startFrame = Time::frameCount();
    SceneManagerState::Get().asyncLoads.push_back(load);
    return load->operation;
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
    detail::DestroyRoots(*data);
    // Teardown callbacks may have loaded or unloaded scenes: look the scene up again.
    it = std::find_if(st.scenes.begin(), st.scenes.end(),
                      [&](const auto& s) { return s->handle == scene.Handle(); });
    if (it == st.scenes.end()) return true;
    st.unloading.push_back(std::move(*it));
    st.scenes.erase(it);
    if (st.activeHandle == scene.Handle())
        st.activeHandle = st.scenes.empty() ? 0 : st.scenes.front()->handle;
    // Listeners may still read the scene's name and path while they hear of it.
    struct Forget {
        int handle;
        ~Forget() {
            auto& list = SceneManagerState::Get().unloading;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [this](const auto& s) { return s->handle == handle; }),
                       list.end());
        }
    } forget{scene.Handle()};
    SceneUnloaded().Invoke(scene);
    return true;
}

Event<Scene>& SceneManager::SceneStaged() {
    static Event<Scene> event;
    return event;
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
    DropAsyncLoads();
    Resources::DropPendingRequests();
    AssetDatabase::UnloadAll();
    if (st.assets) {
        detail::DestroyRoots(*st.assets);
        st.assets.reset();
    }
    while (!st.staged.empty()) st.DropStaged(st.staged.front()->handle);
    UnloadAll();
    if (st.dontDestroyOnLoad) {
        detail::DestroyRoots(*st.dontDestroyOnLoad);
        st.dontDestroyOnLoad.reset();
    }
    st.activeHandle = 0;
}

}  // namespace Smeltry
