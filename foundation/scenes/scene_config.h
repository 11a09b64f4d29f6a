#pragma once

#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/task.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Tarsk::SceneMagic {

// A settings block that applies once its scene set is loaded (rendering, cool-shot visuals).
class SceneConfigComponent {
    SMELTRY_TYPE(SceneConfigComponent, void)
  public:
    virtual ~SceneConfigComponent() = default;
    void NotifySceneLoaded() { HandleSceneLoaded(); }

  protected:
    virtual void HandleSceneLoaded() {}
};

// One scene of a set, by its project path without "Assets/" and extension
// ("Game/Scenes/System/Core").
struct SceneInfo {
    std::string scenePath;

    const std::string& ScenePath() const { return scenePath; }
    void SetScenePath(std::string path) { scenePath = std::move(path); }
    // The full asset path by which the loaded scene is looked up.
    std::string ScenePathWithAssetsAndExt() const { return "Assets/" + scenePath + ".smeltry"; }

    static SceneInfo CreateByPath(std::string path) { return SceneInfo{std::move(path)}; }
    static void Describe(Smeltry::TypeBuilder<SceneInfo>& t);
};

// The scenes that together make one place of the game, the first being the active one, and the
// settings blocks that apply once they are loaded.
class SceneConfig : public Smeltry::Asset {
    SMELTRY_TYPE(SceneConfig, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<SceneConfig>& t);

    // A set made at run time, one scene per path in the given order, no components. The caller
    // owns it.
    static std::unique_ptr<SceneConfig> ForScenes(const std::vector<std::string>& scenePaths);

    const std::vector<SceneInfo>& Scenes() const { return scenes; }
    const std::vector<std::shared_ptr<SceneConfigComponent>>& Components() const { return components; }
    // The first scene; the set must have one.
    const SceneInfo& ActiveScene() const { return scenes.front(); }

    // Copies, in order, the components that are a T into `results` until it is full; returns how
    // many were copied.
    template <class T>
    int GetComponents(std::span<T*> results) const {
        int count = 0;
        for (const auto& c : components) {
            if (static_cast<std::size_t>(count) >= results.size()) break;
            if (auto* typed = dynamic_cast<T*>(c.get())) results[static_cast<std::size_t>(count++)] = typed;
        }
        return count;
    }
    // The first component that is a T; false and null when none is.
    template <class T>
    bool TryGetComponent(T*& component) const {
        for (const auto& c : components) {
            if (auto* typed = dynamic_cast<T*>(c.get())) {
                component = typed;
                return true;
            }
        }
        component = nullptr;
        return false;
    }

    std::vector<SceneInfo> scenes;
    std::vector<std::shared_ptr<SceneConfigComponent>> components;
};

// One scene's progress while its set loads.
struct SceneLoadProgressTracker {
    bool IsReadyForActivation = false;
    bool AllowActivation = false;
    bool IsDone = false;
    bool Failed = false;  // the scene could not be loaded; the set's load fails
};

struct SceneConfigExtensions {
    // Loads the set: the first scene alone (every loaded scene goes except objects marked to
    // survive), the others added. Completes when every scene is loaded, the first is active and the
    // components were told, in order. Fails with "Invalid scene config. There are no scenes" for an
    // empty set, with an InvalidOperationException naming the scene when one cannot be loaded
    // (after the others have finished), and with a MissingReferenceException when the set is
    // destroyed before its scenes are in.
    static Smeltry::Task<> LoadScenes(Smeltry::Ref<SceneConfig> set);
};

}  // namespace Tarsk::SceneMagic

namespace Tarsk::ReferenceMagic {

// Where an authoring tool looks for the object that fills a marked field.
enum class Destination : std::int32_t {
    Scene = 0,
    Self = 1,
    ImmediateParent = 2,
    Ancestors = 3,
    DirectChildren = 4,
    AllChildren = 5,
    Siblings = 6,
};

// Field marks read by the authoring tools only; the running game never looks at them.
struct BaseReferenceMagicFieldAttribute {
    virtual ~BaseReferenceMagicFieldAttribute() = default;
};

using DestinationKind = Destination;

struct FindAttribute : BaseReferenceMagicFieldAttribute {
    explicit FindAttribute(DestinationKind destination) : Destination(destination) {}
    std::type_index HasComponent = typeid(void);
    std::string RankingProfile = "Named";
    DestinationKind Destination;
    std::string NameContains;
    std::string NameIs;
};

struct FindInAssetsAttribute : BaseReferenceMagicFieldAttribute {};

}  // namespace Tarsk::ReferenceMagic
