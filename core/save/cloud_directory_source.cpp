/*
 * Adapts the online service to the cloud directory interface by copying its completion message
 * into a plain answer. Error text and path are copied whichever way the request ended, so a
 * receiver has to check `isError` first.
 */
#include "core/save/cloud_directory_source.h"

#include "engine/online/online_service.h"

namespace Grimhollow::Save {

bool OnlineServiceCloudDirectory::IsAvailable() const {
    return Smeltry::OnlineService::IsInitialized();
}

void OnlineServiceCloudDirectory::RequestDirectory(std::function<void(const CloudDirectoryAnswer&)> done) {
    Smeltry::OnlineService::GetCloudStorageDirectory().OnComplete(
        [done = std::move(done)](const Smeltry::OnlineMessage<Smeltry::CloudStorageDirectory>& message) {
            CloudDirectoryAnswer answer;
            answer.isError = message.IsError();
            answer.errorMessage = message.GetError().message;
            answer.path = message.Data().path;
            done(answer);
        });
}

}  // namespace Grimhollow::Save
