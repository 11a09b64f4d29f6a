#include "foundation/scenes/scene_config.h"

#include "engine/object/lifetime_token.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/data/async_operation.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/scene_manager.h"

namespace Tarsk::SceneMagic {

void SceneInfo::Describe(Smeltry::TypeBuilder<SceneInfo>& t) {
    t.Field("scenePath", &SceneInfo::scenePath);
}

void SceneConfig::Describe(Smeltry::TypeBuilder<SceneConfig>& t) {
    t.Field("scenes", &SceneConfig::scenes);
    t.Field("components", &SceneConfig::components);
}

std::unique_ptr<SceneConfig> SceneConfig::ForScenes(const std::vector<std::string>& scenePaths) {
    auto set = std::make_unique<SceneConfig>();
    for (const std::string& path : scenePaths) set->scenes.push_back(SceneInfo::CreateByPath(path));
    return set;
}

namespace {

using Tracker = std::shared_ptr<SceneLoadProgressTracker>;

// One scene's load, started and not awaited by the set's load: the engine's asynchronous load, then
// the handshake with the set through the tracker.
Smeltry::Task<> LoadOne(std::string path, Smeltry::LoadSceneMode mode, Tracker tracker) {
    std::shared_ptr<Smeltry::AsyncOperation> operation = Smeltry::SceneManager::LoadSceneAsync(path, mode);
    const auto loaded = [&operation] { return operation->isDone(); };
    co_await Smeltry::WaitUntil(loaded);
    if (!operation->error().empty()) {
        // The engine has logged why; the set's load reports it once every other scene is settled.
        tracker->Failed = true;
        tracker->IsDone = true;
        co_return;
    }
    Smeltry::Debug::Log("Scene " + path + " is ready for activation");
    tracker->IsReadyForActivation = true;
    const auto allowed = [&tracker] { return tracker->AllowActivation; };
    co_await Smeltry::WaitUntil(allowed);
    Smeltry::Debug::Log("Scene " + path + " is now activated");
    tracker->IsDone = true;
}

}  // namespace

Smeltry::Task<> SceneConfigExtensions::LoadScenes(Smeltry::Ref<SceneConfig> set) {
    if (!set || set->scenes.empty()) {
        throw Smeltry::InvalidOperationException("Invalid scene config. There are no scenes");
    }
    const std::string name = set->Name();
    std::vector<std::string> paths;
    std::vector<Tracker> trackers;
    // The scenes' loads live as long as this one: a set destroyed meanwhile still hears how its
    // scenes did, and fails its load for having gone.
    Smeltry::LifetimeToken loads;
    for (std::size_t i = 0; i < set->scenes.size(); ++i) {
        paths.push_back(set->scenes[i].scenePath);
        trackers.push_back(std::make_shared<SceneLoadProgressTracker>());
        LoadOne(paths.back(), i == 0 ? Smeltry::LoadSceneMode::Single : Smeltry::LoadSceneMode::Additive,
                trackers.back())
            .Forget(loads);
    }
    const auto allReady = [&trackers] {
        return std::all_of(trackers.begin(), trackers.end(),
                           [](const Tracker& t) { return t->IsReadyForActivation || t->Failed; });
    };
    co_await Smeltry::WaitUntil(allReady);
    Smeltry::Debug::Log("All scenes for " + name + " are now ready for activation");
    for (const Tracker& t : trackers) t->AllowActivation = true;
    const auto allDone = [&trackers] {
        return std::all_of(trackers.begin(), trackers.end(), [](const Tracker& t) { return t->IsDone; });
    };
    co_await Smeltry::WaitUntil(allDone);
    for (std::size_t i = 0; i < trackers.size(); ++i) {
        if (trackers[i]->Failed) {
            throw Smeltry::InvalidOperationException("Scene " + paths[i] + " could not be loaded");
        }
    }
    // Without the set there is neither an active scene to choose nor blocks to tell: the load did
    // not do what it was asked.
    if (!set)
        throw Smeltry::MissingReferenceException("The scene set " + name + " was destroyed while it loaded");
    Smeltry::SceneManager::SetActiveScene(
        Smeltry::SceneManager::GetSceneByPath(set->scenes.front().ScenePathWithAssetsAndExt()));
    for (const auto& component : set->components) {
        if (component) component->NotifySceneLoaded();
    }
    Smeltry::Debug::Log("All scenes for " + name + " are now loaded. Loading complete!");
}

}  // namespace Tarsk::SceneMagic
