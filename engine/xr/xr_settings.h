#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace Smeltry {

// One loader in the XR settings' list. Whether it starts is up to the test or runner that sets it.
struct XRLoaderSettings {
    std::string name;
    std::string typeName;
    // Descriptor id of the input subsystem the loader brings up.
    std::string inputSubsystemId;
    bool failInitialize = false;
};

struct XRHapticSettings {
    std::uint32_t numChannels = 1;
    bool supportsImpulse = true;
    bool supportsBuffer = true;
    std::uint32_t bufferFrequencyHz = 320;
    std::uint32_t bufferMaxSize = 1024;
    std::uint32_t bufferOptimalSize = 20;
};

// Settings of the XR device layer stand-in.
struct XRDeviceSettings {
    // False: the XR general settings are missing, as in a build without XR.
    bool hasGeneralSettings = true;
    // False: the general settings have no manager.
    bool hasManager = true;
    std::vector<XRLoaderSettings> loaders{
        {"Oculus Loader", "Smeltry::XR::OculusLoader", "oculus input", false},
        {"Open XR Loader", "Smeltry::XR::OpenXRLoader", "OpenXR Input", false},
        {"Open VR Loader", "Smeltry::XR::OpenVRLoader", "OpenVR Input", false},
    };
    bool failStartSubsystems = false;
    bool failSetTrackingOrigin = false;
    // Tracking-origin mode flags the input subsystems start in and accept (TrackingOriginModeFlags).
    std::uint32_t initialTrackingOrigin = 1;     // Device
    std::uint32_t supportedTrackingOrigins = 3;  // Device | Floor
    float eyeTextureResolutionScale = 1.0f;

    std::string headName = "Oculus Quest";
    std::string leftHandName = "Oculus Touch Controller - Left";
    std::string rightHandName = "Oculus Touch Controller - Right";
    std::string manufacturer = "Oculus";
    glm::vec3 restingHeadPosition{0.0f, 1.7f, 0.0f};
    glm::vec3 restingLeftHandPosition{-0.2f, 1.2f, 0.3f};
    glm::vec3 restingRightHandPosition{0.2f, 1.2f, 0.3f};
    XRHapticSettings handHaptics;

    // An input script (docs/input-script.md) driving the devices instead of the resting provider.
    // Read and checked by Application::Initialize, which refuses a malformed one.
    std::string inputScriptPath;
};

}  // namespace Smeltry
