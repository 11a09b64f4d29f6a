/*
 * Loads assets by name from the Resources folder, either at once or through a queue served in the
 * Input phase of a later frame. Load tries a fixed series of suffixes and returns the first asset
 * the requested kinds accept. LoadAsync only queues the name; AdvanceRequests later runs the same
 * Load and finishes the request.
 */
#include "engine/runtime/resources.h"

#include <deque>
#include <string_view>

#include "engine/data/asset_database.h"
#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/runtime/application.h"
#include "engine/runtime/debug.h"
#include "engine/runtime/time.h"

namespace Smeltry {

namespace {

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

void AdvanceRequests() {
    auto& pending = Pending();
    // A request made in frame 10 waits until the count is at least 11. Entries are queued in call
    // order, so the loop can stop at the first one that must wait.
    while (!pending.empty() && Time::frameCount() > pending.front().startFrame) {
        // Taken off the queue before loading, so requests queued or dropped meanwhile cannot
        // disturb this entry.
        PendingRequest next = std::move(pending.front());
        pending.pop_front();
        Object* asset = Resources::Load(next.path, next.kinds);
        next.request->SetAsset(asset);
        // A failed load finishes too, with a null asset.
        next.request->Finish();
    }
}

}  // namespace

Object* Resources::Load(const std::string& path, const ResourceKinds& kinds) {
    if (!ContentPaths::IsSafeRelative(path)) {
        Debug::LogError("Resources: \"" + path + "\" is not a resource name under the Resources folder");
        return nullptr;
    }
    const std::string base = "Resources/" + path;
    struct Candidate {
        std::string_view suffix;
        bool allowed;
    };
    // The order decides between files sharing a name: template, record, .txt, .json, then the name
    // exactly as given, for callers that include the extension.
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
            // A file that fails to load ends the search; later suffixes are not tried.
            return nullptr;
        }
        if (asset != nullptr && kinds.accepts(asset)) return asset;
    }
    return nullptr;
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, const ResourceKinds& kinds) {
    // Being static, the hook is added once, on the first call, however many requests follow.
    static Subscription hook = Application::AddFrameHook(FramePhase::Input, [] { AdvanceRequests(); });
    auto request = std::make_shared<ResourceRequest>();
    Pending().push_back({request, path, kinds, Time::frameCount()});
    return request;
}

void Resources::DropPendingRequests() {
    // Callers may still hold these requests, but the queue will no longer load or finish them.
    Pending().clear();
}

}  // namespace Smeltry
