#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task.h"

namespace Smeltry {

struct XRDeviceSettings;
struct XRLoaderSettings;

// Where tracked poses are measured from, as bits.
enum class TrackingOriginModeFlags : std::uint32_t {
    Unknown = 0,
    Device = 1,
    Floor = 2,
    TrackingReference = 4,
    Unbounded = 8,
};

// The input subsystem a loader brings up.
class XRInputSubsystem {
  public:
    XRInputSubsystem(std::string descriptorId, TrackingOriginModeFlags mode, std::uint32_t supported,
                     bool failSetOrigin)
        : descriptorId_(std::move(descriptorId)),
          mode_(mode),
          supported_(supported),
          failSetOrigin_(failSetOrigin) {}

    const std::string& descriptorId() const { return descriptorId_; }
    bool running() const { return running_; }
    TrackingOriginModeFlags GetTrackingOriginMode() const { return mode_; }
    TrackingOriginModeFlags GetSupportedTrackingOriginModes() const {
        return static_cast<TrackingOriginModeFlags>(supported_);
    }
    // False, and the mode unchanged, when the mode is not one supported mode or the subsystem is
    // set to refuse.
    bool TrySetTrackingOriginMode(TrackingOriginModeFlags mode);

  private:
    friend class XRLoader;
    std::string descriptorId_;
    TrackingOriginModeFlags mode_;
    std::uint32_t supported_;
    bool failSetOrigin_;
    bool running_ = false;
};

class XRLoader {
  public:
    XRLoader(const XRLoaderSettings& settings, const XRDeviceSettings& device);
    ~XRLoader();
    const std::string& name() const { return name_; }
    const std::string& typeName() const { return typeName_; }

    bool Initialize();
    bool Start();
    bool Stop();
    bool Deinitialize();
    bool IsInitialized() const { return subsystem_ != nullptr; }
    XRInputSubsystem* InputSubsystem() const { return subsystem_.get(); }

  private:
    std::string name_;
    std::string typeName_;
    std::string inputSubsystemId_;
    bool failInitialize_;
    std::uint32_t initialOrigin_;
    std::uint32_t supportedOrigins_;
    bool failSetOrigin_;
    std::unique_ptr<XRInputSubsystem> subsystem_;
};

// The loader list and the one loader that is running.
class XRManagerSettings {
  public:
    explicit XRManagerSettings(const XRDeviceSettings& settings);

    // The loaders in the order they are tried.
    const std::vector<std::shared_ptr<XRLoader>>& activeLoaders() const { return loaders_; }
    bool TryRemoveLoader(const std::shared_ptr<XRLoader>& loader);
    XRLoader* activeLoader() const { return active_.get(); }
    bool isInitializationComplete() const { return active_ != nullptr; }

    // Tries the listed loaders in order; the first that initialises becomes the active loader.
    // With none, there is no active loader afterwards. Does nothing when one is already active.
    void InitializeLoaderSync();
    // The same, answered on the next frame as a real runtime does.
    Task<> InitializeLoader();
    void StartSubsystems();
    void StopSubsystems();
    void DeinitializeLoader();

  private:
    std::vector<std::shared_ptr<XRLoader>> loaders_;
    std::shared_ptr<XRLoader> active_;
    bool failStart_;
};

class XRGeneralSettings {
  public:
    // Null when the run has no XR settings.
    static XRGeneralSettings* Instance();
    // Null when the settings have no manager.
    XRManagerSettings* Manager() const { return manager_.get(); }

    explicit XRGeneralSettings(std::unique_ptr<XRManagerSettings> manager) : manager_(std::move(manager)) {}

  private:
    std::unique_ptr<XRManagerSettings> manager_;
};

// The running input subsystems, those of the active loader.
class SubsystemManager {
  public:
    static void GetInputSubsystems(std::vector<XRInputSubsystem*>& subsystems);
};

class XRSettings {
  public:
    static float eyeTextureResolutionScale();
    // Throws ArgumentOutOfRangeException for a scale that is not a positive number.
    static void SetEyeTextureResolutionScale(float scale);
};

namespace detail {
void CreateXRManagement(const XRDeviceSettings& settings);
void DestroyXRManagement();
}  // namespace detail

}  // namespace Smeltry
