#pragma once

#include <functional>
#include <string>

namespace Grimhollow::Save {

// The platform's answer to the cloud-storage directory request.
struct CloudDirectoryAnswer {
    bool isError = false;
    std::string errorMessage;
    std::string path;
};

// Where the save asks for the player's cloud-storage directory.
class ICloudDirectorySource {
  public:
    virtual ~ICloudDirectorySource() = default;
    // False when the platform cannot take the request at all.
    virtual bool IsAvailable() const = 0;
    // Starts the request; `done` runs once, on a later frame, with the answer.
    virtual void RequestDirectory(std::function<void(const CloudDirectoryAnswer&)> done) = 0;
};

// The headset platform's online service.
class OnlineServiceCloudDirectory final : public ICloudDirectorySource {
  public:
    bool IsAvailable() const override;
    void RequestDirectory(std::function<void(const CloudDirectoryAnswer&)> done) override;
};

}  // namespace Grimhollow::Save
