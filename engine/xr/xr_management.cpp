/*
 * Brings up XR loaders and the input subsystem of the one that succeeds, from settings copied at
 * the start of a run. The general settings and the eye-texture scale sit in one process-wide
 * state, which CreateXRManagement fills and DestroyXRManagement clears. The manager walks its
 * loader list until one initialises, then forwards start, stop and teardown to that active loader.
 * SubsystemManager reaches the subsystem through the same chain, and a missing link anywhere gives
 * an empty result.
 */
#include "engine/xr/xr_management.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/async/waits.h"
#include "engine/object/exceptions.h"
#include "engine/xr/xr_settings.h"

namespace Smeltry {

namespace {

struct ManagementState {
    // Null between runs and in a run configured without general settings.
    std::unique_ptr<XRGeneralSettings> general;
    float eyeTextureScale = 1.0f;
};

ManagementState& Management() {
    static ManagementState state;
    return state;
}

}  // namespace

// Exactly one bit must be set, and it must be among the supported ones. With supported_ = 3, Floor
// (2) passes, Unbounded (8) fails because 8 & 3 is 0, and Device | Floor (3) fails because it has
// two bits. Unknown has no bit and fails too.
bool XRInputSubsystem::TrySetTrackingOriginMode(TrackingOriginModeFlags mode) {
    const auto bits = static_cast<std::uint32_t>(mode);
    if (failSetOrigin_ || std::popcount(bits) != 1 || (bits & supported_) == 0) return false;
    mode_ = mode;
    return true;
}

XRLoader::XRLoader(const XRLoaderSettings& settings, const XRDeviceSettings& device)
    : name_(settings.name),
      typeName_(settings.typeName),
      inputSubsystemId_(settings.inputSubsystemId),
      failInitialize_(settings.failInitialize),
      initialOrigin_(device.initialTrackingOrigin),
      supportedOrigins_(device.supportedTrackingOrigins),
      failSetOrigin_(device.failSetTrackingOrigin) {}

XRLoader::~XRLoader() = default;

// A repeated call keeps the existing subsystem with its mode and running flag; after Deinitialize
// a fresh one begins in the initial origin again.
bool XRLoader::Initialize() {
    if (failInitialize_) return false;
    if (!subsystem_) {
        subsystem_ = std::make_unique<XRInputSubsystem>(inputSubsystemId_,
                                                        static_cast<TrackingOriginModeFlags>(initialOrigin_),
                                                        supportedOrigins_, failSetOrigin_);
    }
    return true;
}

bool XRLoader::Start() {
    if (!subsystem_) return false;
    subsystem_->running_ = true;
    return true;
}

bool XRLoader::Stop() {
    if (!subsystem_) return false;
    subsystem_->running_ = false;
    return true;
}

bool XRLoader::Deinitialize() {
    if (!subsystem_) return false;
    subsystem_.reset();
    return true;
}

XRManagerSettings::XRManagerSettings(const XRDeviceSettings& settings)
    : failStart_(settings.failStartSubsystems) {
    for (const auto& l : settings.loaders) loaders_.push_back(std::make_shared<XRLoader>(l, settings));
}

// The active loader cannot be removed, so it stays in the list while in use. The argument may
// refer to an element of the list itself, since it is not read after the erase.
bool XRManagerSettings::TryRemoveLoader(const std::shared_ptr<XRLoader>& loader) {
    if (loader == active_) return false;
    const auto it = std::find(loaders_.begin(), loaders_.end(), loader);
    if (it == loaders_.end()) return false;
    loaders_.erase(it);
    return true;
}

void XRManagerSettings::InitializeLoaderSync() {
    if (active_) return;
    for (const auto& loader : loaders_) {
        if (loader->Initialize()) {
            active_ = loader;
            return;
        }
    }
}

// The frame wait comes before any loader is tried, so the manager must still exist when the flow
// resumes.
Task<> XRManagerSettings::InitializeLoader() {
    co_await NextFrame();
    InitializeLoaderSync();
}

void XRManagerSettings::StartSubsystems() {
    if (!active_ || failStart_) return;
    active_->Start();
}

void XRManagerSettings::StopSubsystems() {
    if (active_) active_->Stop();
}

// Destroys the subsystem, so pointers obtained from GetInputSubsystems must not be used
// afterwards. The loader stays in the list and can be initialised again.
void XRManagerSettings::DeinitializeLoader() {
    if (!active_) return;
    active_->Stop();
    active_->Deinitialize();
    active_.reset();
}

XRGeneralSettings* XRGeneralSettings::Instance() {
    return Management().general.get();
}

// The subsystem is listed from initialisation on, even before it is started.
void SubsystemManager::GetInputSubsystems(std::vector<XRInputSubsystem*>& subsystems) {
    subsystems.clear();
    const auto* general = XRGeneralSettings::Instance();
    const auto* manager = general ? general->Manager() : nullptr;
    const auto* loader = manager ? manager->activeLoader() : nullptr;
    if (loader && loader->InputSubsystem()) subsystems.push_back(loader->InputSubsystem());
}

float XRSettings::eyeTextureResolutionScale() {
    return Management().eyeTextureScale;
}

void XRSettings::SetEyeTextureResolutionScale(float scale) {
    // NaN compares false with <= 0, so the finite check is what rejects it; a rejected scale
    // leaves the old one in place.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        throw ArgumentOutOfRangeException("scale",
                                          "The eye-texture resolution scale must be a positive number.");
    }
    Management().eyeTextureScale = scale;
}

namespace detail {

void CreateXRManagement(const XRDeviceSettings& settings) {
    DestroyXRManagement();
    auto& st = Management();
    // Stored before the early return, so the configured scale applies even without general
    // settings.
    st.eyeTextureScale = settings.eyeTextureResolutionScale;
    if (!settings.hasGeneralSettings) return;
    st.general = std::make_unique<XRGeneralSettings>(
        settings.hasManager ? std::make_unique<XRManagerSettings>(settings) : nullptr);
}

void DestroyXRManagement() {
    auto& st = Management();
    st.general.reset();
    st.eyeTextureScale = 1.0f;
}

}  // namespace detail

}  // namespace Smeltry
