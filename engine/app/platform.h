#pragma once

#include <string>
#include <vector>

namespace Smeltry {

// What the platform says about the device it runs on. Headlessly every value comes from the
// application's settings; a few (memory, processor count) are read from the host where it tells
// them, and there is no battery and no graphics device.
struct SystemInfoSettings {
    std::string deviceName = "Headless";
    std::string deviceModel = "Headless";
    std::string deviceType = "Desktop";
    std::string operatingSystem;  // empty: the host's system name and release
    std::string operatingSystemFamily = "Linux";
    int systemMemorySize = -1;  // megabytes; below 0: read from the host, 0 when unreadable
    std::string processorType;  // empty: the host's processor model, when readable
    int processorCount = -1;    // below 0: the host's, 0 when unreadable
    std::string graphicsDeviceName = "Null Device";
    std::string graphicsDeviceType = "Null";
    std::string graphicsDeviceVendor;
    int graphicsMemorySize = 0;
    int graphicsShaderLevel = 0;
    bool graphicsMultiThreaded = false;
    bool supportsVibration = false;
    bool supportsShadows = false;
    bool supportsInstancing = false;
    bool supportsLocationService = false;
    bool supportsAccelerometer = false;
    bool supportsGyroscope = false;
    bool supportsAudio = true;
    std::string batteryStatus = "Unknown";
    float batteryLevel = -1.0f;  // 0 to 1; -1 when the device has no battery
    int screenWidth = 1920;
    int screenHeight = 1080;
    float screenDpi = 96.0f;
};

// The device's description, as the platform reports it.
class SystemInfo {
  public:
    static std::string deviceName();
    static std::string deviceModel();
    static std::string deviceType();
    static std::string operatingSystem();
    static std::string operatingSystemFamily();
    static int systemMemorySize();
    static std::string processorType();
    static int processorCount();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceType();
    static std::string graphicsDeviceVendor();
    static int graphicsMemorySize();
    static int graphicsShaderLevel();
    static bool graphicsMultiThreaded();
    static bool supportsVibration();
    static bool supportsShadows();
    static bool supportsInstancing();
    static bool supportsLocationService();
    static bool supportsAccelerometer();
    static bool supportsGyroscope();
    static bool supportsAudio();
    static std::string batteryStatus();
    static float batteryLevel();
};

// The screen the application draws to.
class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
};

// What the platform does for the application beyond its frames.
class Platform {
  public:
    // Hands a link to the device (a mail program for "mailto:"). Headlessly the link is logged and
    // recorded, and nothing opens.
    static void OpenURL(const std::string& url);
    // Every link opened since the application started, oldest first.
    static const std::vector<std::string>& OpenedURLs();

    // Engine use: forgets the opened links (a new application).
    static void Reset();
};

}  // namespace Smeltry
