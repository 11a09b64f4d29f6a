#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/async_operation.h"
#include "engine/scene/component.h"
#include "engine/scene/trellin.h"

namespace Smeltry {

// What a load may turn up, so that a load asks only for files that could give the type asked for.
struct ResourceKinds {
    bool templates = false;
    bool records = false;
    bool text = false;
    bool (*accepts)(const Object*) = nullptr;

    template <class T>
    static ResourceKinds For() {
        ResourceKinds k;
        constexpr bool interface = !std::is_base_of_v<Object, T>;
        k.templates = interface || std::is_base_of_v<T, Trellin>;
        k.records = interface || std::is_base_of_v<Asset, T> || std::is_base_of_v<T, Asset>;
        k.text = interface || std::is_base_of_v<T, TextAsset>;
        k.accepts = [](const Object* o) { return o != nullptr && dynamic_cast<const T*>(o) != nullptr; };
        return k;
    }
};

// Assets by resource name: the file content/Resources/<path> followed by ".template.json" (a
// template), ".asset.json" (a configuration record), ".txt" or ".json" (text), or <path> itself
// (text), tried in that order. Loaded assets are cached by the asset database.
class Resources {
  public:
    // The asset, or null when no file fits (a malformed one logs one error and gives null too).
    // For a component type, the template's root's first component of that type.
    template <class T>
    static T* Load(const std::string& path) {
        if constexpr (std::is_base_of_v<Component, T>) {
            Trellin* root = Load<Trellin>(path);
            return root ? root->GetComponent<T>() : nullptr;
        } else {
            return dynamic_cast<T*>(Load(path, ResourceKinds::For<T>()));
        }
    }
    static Object* Load(const std::string& path, const ResourceKinds& kinds);

    // The same, done by the frame loop on a later frame.
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        static_assert(!std::is_base_of_v<Component, T>, "load the template and take its component");
        return LoadAsync(path, ResourceKinds::For<T>());
    }
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, const ResourceKinds& kinds);

    // Every configuration record of type T under content/Resources/<folder> (the whole folder when
    // empty), loaded in path order. Files that fail to load log their error and are passed over.
    template <class T>
    static std::vector<T*> LoadAll(const std::string& folder = "") {
        std::vector<T*> out;
        for (Object* o : LoadAllRecords(folder)) {
            if (auto* typed = dynamic_cast<T*>(o)) out.push_back(typed);
        }
        return out;
    }
    static std::vector<Object*> LoadAllRecords(const std::string& folder);

    // Begins releasing loaded assets that nothing references any more; returns at once. Loaded
    // records stay cached headlessly (they are small), so this only counts the requests.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();
    // Asks the platform to reclaim unreferenced memory at once; counted the same way.
    static void CollectGarbage();
    static int CollectGarbageCount();

    // Engine use: forgets requests not yet carried out (shutdown).
    static void DropPendingRequests();
};

}  // namespace Smeltry
