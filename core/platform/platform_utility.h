#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/loading/warning_page.h"
#include "core/platform/platform_input.h"
#include "core/platform/xr_device_info_service.h"
#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "foundation/game_utils/quality_utils.h"

namespace Grimhollow::Platform {

// The platform layer: brings up the online service, XR and the devices at start-up, then answers
// which platform the game runs on and who plays it.
class PlatformUtility {
  public:
    struct LoaderNames {
        static constexpr const char* OCULUS_LOADER_NAME = "Oculus Loader";
        static constexpr const char* OPEN_XR_LOADER_NAME = "Open XR Loader";
        static constexpr const char* OPEN_VR_LOADER_NAME = "Open VR Loader";
        static constexpr const char* OCULUS_LOADER_TYPE = "Smeltry::XR::OculusLoader";
        static constexpr const char* OPEN_XR_LOADER_TYPE = "Smeltry::XR::OpenXRLoader";
        static constexpr const char* OPEN_VR_LOADER_TYPE = "Smeltry::XR::OpenVRLoader";

        static std::array<std::string, 3> GetAllLoaderNames();
        static std::array<std::string, 3> GetAllLoaderTypes();
    };

    static const std::string& OculusReadableUserId();
    static void SetOculusReadableUserId(std::string value);
    static std::uint64_t OculusUserId();
    static void SetOculusUserId(std::uint64_t value);
    static bool IsVr();
    static void SetIsVr(bool value);
    static bool IsOculusXr();
    static void SetIsOculusXr(bool value);
    static bool IsOpenXr();
    static void SetIsOpenXr(bool value);
    static bool IsOpenVr();
    static void SetIsOpenVr(bool value);
    static bool IsSteamStorefront();
    static void SetIsSteamStorefront(bool value);
    static bool IsOculusStorefront();
    static void SetIsOculusStorefront(bool value);
    static bool IsViveStorefront();
    static void SetIsViveStorefront(bool value);
    static bool IsOculusQuest1();
    static void SetIsOculusQuest1(bool value);
    static bool IsOculusQuest2();
    static void SetIsOculusQuest2(bool value);
    static bool IsAnyOculusQuest() { return IsOculusQuest1() || IsOculusQuest2(); }
    static bool IsPC();
    static void SetIsPC(bool value);
    // A developer's run (the debug menu is there): the keyboard and the debug input maps stay.
    static bool IsDevelopmentBuild();
    static void SetIsDevelopmentBuild(bool value);
    static const Smeltry::Ref<XrDeviceInfoService>& DeviceInfoService();
    static void SetDeviceInfoService(XrDeviceInfoService* value);
    static bool IsInitialized();
    static void SetIsInitialized(bool value);

    // Seconds of unscaled time an XR-failed page stays up before the game quits by itself: a
    // headset has no keyboard to press Escape on.
    static float XrFailedPageQuitDelay();
    static void SetXrFailedPageQuitDelay(float seconds);

    // The input-mapping facility start-up prepares; a facility with nothing to do until one is set.
    static void SetInput(std::shared_ptr<IPlatformInput> input);
    static IPlatformInput& Input();

    // Runs once at start-up. `warningPages` is null for a scene opened on its own: no page is shown
    // and the focus wait is skipped.
    static Smeltry::Task<> InitAsync(Smeltry::Ref<Core::Loading::WarningPagesCollection> warningPages);
    static Smeltry::Task<> AwaitInitialized();
    static void QuitApplication();
    static void SetQualityLevel(Utils::QualityConfig::Levels level);
    static void SetQualityForCurrentPlatform();

    // Forgets everything, for a fresh application run.
    static void Reset();

  private:
    static void DetectPlatformInfo();
    static Smeltry::Task<> InitPlatformSdks();
    static Smeltry::Task<> InitOculusPlatformSdk();
    static Smeltry::Task<> InitVrPlugin();
    static Smeltry::Task<> InitOculusVr();
    static Smeltry::Task<> InitOpenXr();
    static Smeltry::Task<bool> InitVr(std::string loaderName);
    static Smeltry::Task<> GateOnDevices(Smeltry::Ref<Core::Loading::WarningPagesCollection> warningPages);
    static Smeltry::Task<> ShowXrFailedPage(Smeltry::Ref<Core::Loading::WarningPage> page);
    static Smeltry::Task<> InitInput();
};

}  // namespace Grimhollow::Platform
