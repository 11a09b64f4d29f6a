/*
 * Turns resource names into assets, either at once or through a queue that a frame hook empties. A
 * synchronous load maps a name to candidate files under the Resources folder, asks the asset
 * database for the first one that exists and fits, and turns load exceptions into a logged error
 * and null. An asynchronous load only queues its arguments, and the hook later runs them through
 * that same synchronous path. The queue and the two request counters are process-wide and have no
 * locking.
 */
#include "engine/data/resources.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/event/frame_hooks.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"

namespace Smeltry {

namespace {

// The arguments of one asynchronous load, copied so that they outlive the caller, with the frame
// on which it was asked for.
struct PendingRequest {
    std::shared_ptr<ResourceRequest> request;
    std::string path;
    ResourceKinds kinds;
    int startFrame = 0;
};

std::deque<PendingRequest>& Pending() {
    static std::deque<PendingRequest> pending;
    return pending;
}

// Requests are appended with the current frame number, so the front is always the oldest and
// checking it alone is enough. One queued on frame 10 is held while the count is 10 and carried
// out once it reaches 11.
void AdvanceRequests() {
    auto& pending = Pending();
    while (!pending.empty() && Time::frameCount() > pending.front().startFrame) {
        // The entry leaves the queue before the load runs, so a load that queues more requests
        // cannot disturb it. Those new ones carry the current frame and stop the loop.
        PendingRequest next = std::move(pending.front());
        pending.pop_front();
        Object* asset = Resources::Load(next.path, next.kinds);
        next.request->SetAsset(asset);
        // Finish comes after SetAsset, so a request that reports done already has its asset. A
        // failed load finishes too, with null.
        next.request->Finish();
    }
}

}  // namespace

Object* Resources::Load(const std::string& path, const ResourceKinds& kinds) {
    if (!ContentPaths::IsSafeRelative(path)) {
        Debug::LogError("Resources: \"" + path + "\" is not a resource name under the Resources folder");
        return nullptr;
    }
    // With only records allowed, "Rifle" leads to "Resources/Rifle.asset.json". With text allowed,
    // "Data.json" tries "Data.json.txt" and "Data.json.json" before the bare name matches.
    const std::string base = "Resources/" + path;
    struct Candidate {
        std::string_view suffix;
        bool allowed;
    };
    const Candidate candidates[] = {
        {ContentPaths::kTemplateExtension, kinds.templates},
        {ContentPaths::kRecordExtension, kinds.records},
        {".txt", kinds.text},
        {".json", kinds.text},
        {"", kinds.text},
    };
    for (const Candidate& c : candidates) {
        const std::string file = base + std::string(c.suffix);
        if (!c.allowed || !ContentPaths::Exists(file)) continue;
        // A name that also ends like a template or record is that, not text.
        if (c.suffix.empty() && (file.ends_with(ContentPaths::kTemplateExtension) ||
                                 file.ends_with(ContentPaths::kRecordExtension) ||
                                 file.ends_with(ContentPaths::kSceneExtension))) {
            continue;
        }
        Object* asset = nullptr;
        try {
            asset = AssetDatabase::LoadAtPath(file);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            // A malformed file ends the search: later candidates are not tried in its place, so
            // the error is logged once.
            return nullptr;
        }
        // An asset of the wrong type lets the search go on to the next suffix. `accepts` must be
        // set by whoever fills in the kinds, since it is called here without a null check.
        if (asset != nullptr && kinds.accepts(asset)) return asset;
    }
    return nullptr;
}

std::vector<Object*> Resources::LoadAllRecords(const std::string& folder) {
    std::vector<Object*> out;
    if (!folder.empty() && !ContentPaths::IsSafeRelative(folder)) {
        Debug::LogError("Resources: \"" + folder + "\" is not a folder under the Resources folder");
        return out;
    }
    const std::string relative = folder.empty() ? std::string("Resources") : "Resources/" + folder;
    const std::optional<std::filesystem::path> root = ContentPaths::Resolve(relative);
    std::error_code error;
    // A folder that does not exist gives an empty list without an error, unlike a name that is
    // refused above.
    if (!root || !std::filesystem::is_directory(*root, error)) return out;
    const std::filesystem::path contentRoot = ContentPaths::Root();
    std::vector<std::string> files;
    for (auto it = std::filesystem::recursive_directory_iterator(*root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        const std::string name = it->path().filename().string();
        if (!name.ends_with(ContentPaths::kRecordExtension)) continue;
        files.push_back(std::filesystem::relative(it->path(), contentRoot, error).generic_string());
    }
    // Directory iteration has no fixed order, so sorting is what makes the load order repeatable.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        try {
            if (Object* asset = AssetDatabase::LoadAtPath(file)) out.push_back(asset);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
        }
    }
    return out;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const ResourceKinds& kinds) {
    // The function-local static registers the hook on the first call only, and it stays registered
    // for the rest of the process.
    static Subscription hook = FrameHooks::Add(FramePhase::Input, [] { AdvanceRequests(); });
    auto request = std::make_shared<ResourceRequest>();
    Pending().push_back({request, path, kinds, Time::frameCount()});
    return request;
}

namespace {
int g_unloadUnusedRequests = 0;
int g_collectRequests = 0;
}  // namespace

void Resources::UnloadUnusedAssets() {
    ++g_unloadUnusedRequests;
}
int Resources::UnloadUnusedAssetsCount() {
    return g_unloadUnusedRequests;
}
void Resources::CollectGarbage() {
    ++g_collectRequests;
}
int Resources::CollectGarbageCount() {
    return g_collectRequests;
}

// Dropped requests are neither given an asset nor finished, so code still holding one must not
// wait for it.
void Resources::DropPendingRequests() {
    Pending().clear();
}

}  // namespace Smeltry
