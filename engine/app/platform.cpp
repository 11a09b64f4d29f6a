/*
 * Answers questions about the device, the screen and the opened links for a run without real
 * hardware. Most getters pass on the settings of the latest Application::Initialize; four fall
 * back to the Linux host when the setting is left open. Settings are read afresh on each call, so
 * the answers can change with the next Initialize. Links go into one list for the process, which
 * Application::Initialize clears through Platform::Reset.
 */
#include "engine/app/platform.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/app/application.h"
#include "engine/object/debug.h"

namespace Smeltry {

namespace {

const SystemInfoSettings& PlatformSystem() {
    return Application::Settings().system;
}

std::vector<std::string>& OpenedLinks() {
    static std::vector<std::string> links;
    return links;
}

// The host's total memory in megabytes, from the kernel's memory table; 0 when it cannot be read.
int HostMemoryMegabytes() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long long kilobytes = 0;
    // Each pass reads a name and a number, then skips the rest of the line, such as the unit; a
    // line without a number after the name ends the search. "MemTotal: 16384000 kB" gives 16000.
    while (meminfo >> key >> kilobytes) {
        if (key == "MemTotal:") return static_cast<int>(kilobytes / 1024);
        meminfo.ignore(256, '\n');
    }
    return 0;
}

// Takes the first "model name" line and returns the text after the colon without leading spaces:
// "model name : Example 3" gives "Example 3". A missing file or line gives an empty string.
std::string HostProcessorModel() {
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        if (line.rfind("model name", 0) != 0) continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::size_t start = line.find_first_not_of(' ', colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

// Joins the system name and the kernel release with a space, and gives an empty string if uname
// fails.
std::string HostSystemName() {
    utsname host{};
    if (uname(&host) != 0) return {};
    return std::string(host.sysname) + " " + host.release;
}

}  // namespace

std::string SystemInfo::deviceName() {
    return PlatformSystem().deviceName;
}
std::string SystemInfo::deviceModel() {
    return PlatformSystem().deviceModel;
}
std::string SystemInfo::deviceType() {
    return PlatformSystem().deviceType;
}
std::string SystemInfo::operatingSystem() {
    const std::string& configured = PlatformSystem().operatingSystem;
    return configured.empty() ? HostSystemName() : configured;
}
std::string SystemInfo::operatingSystemFamily() {
    return PlatformSystem().operatingSystemFamily;
}
// Zero counts as configured and is returned as it is; the host is asked for negative values alone.
int SystemInfo::systemMemorySize() {
    const int configured = PlatformSystem().systemMemorySize;
    return configured >= 0 ? configured : HostMemoryMegabytes();
}
std::string SystemInfo::processorType() {
    const std::string& configured = PlatformSystem().processorType;
    return configured.empty() ? HostProcessorModel() : configured;
}
int SystemInfo::processorCount() {
    const int configured = PlatformSystem().processorCount;
    return configured >= 0 ? configured : static_cast<int>(std::thread::hardware_concurrency());
}
std::string SystemInfo::graphicsDeviceName() {
    return PlatformSystem().graphicsDeviceName;
}
std::string SystemInfo::graphicsDeviceType() {
    return PlatformSystem().graphicsDeviceType;
}
std::string SystemInfo::graphicsDeviceVendor() {
    return PlatformSystem().graphicsDeviceVendor;
}
// Has no host fallback, unlike systemMemorySize, so 0 stays 0.
int SystemInfo::graphicsMemorySize() {
    return PlatformSystem().graphicsMemorySize;
}
int SystemInfo::graphicsShaderLevel() {
    return PlatformSystem().graphicsShaderLevel;
}
bool SystemInfo::graphicsMultiThreaded() {
    return PlatformSystem().graphicsMultiThreaded;
}
bool SystemInfo::supportsVibration() {
    return PlatformSystem().supportsVibration;
}
bool SystemInfo::supportsShadows() {
    return PlatformSystem().supportsShadows;
}
bool SystemInfo::supportsInstancing() {
    return PlatformSystem().supportsInstancing;
}
bool SystemInfo::supportsLocationService() {
    return PlatformSystem().supportsLocationService;
}
bool SystemInfo::supportsAccelerometer() {
    return PlatformSystem().supportsAccelerometer;
}
bool SystemInfo::supportsGyroscope() {
    return PlatformSystem().supportsGyroscope;
}
bool SystemInfo::supportsAudio() {
    return PlatformSystem().supportsAudio;
}
std::string SystemInfo::batteryStatus() {
    return PlatformSystem().batteryStatus;
}
float SystemInfo::batteryLevel() {
    return PlatformSystem().batteryLevel;
}

int Screen::width() {
    return PlatformSystem().screenWidth;
}
int Screen::height() {
    return PlatformSystem().screenHeight;
}
float Screen::dpi() {
    return PlatformSystem().screenDpi;
}

// The same link opened twice is listed twice.
void Platform::OpenURL(const std::string& url) {
    Debug::Log("Opening the link " + url);
    OpenedLinks().push_back(url);
}

// Refers to the live list, so later calls to OpenURL or Reset show through it.
const std::vector<std::string>& Platform::OpenedURLs() {
    return OpenedLinks();
}

// Called by Application::Initialize and not by Shutdown, so the links of a finished run stay
// readable until the next one starts.
void Platform::Reset() {
    OpenedLinks().clear();
}

}  // namespace Smeltry
