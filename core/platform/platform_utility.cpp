/*
 * Brings the game up on its headset and keeps the answers in one process-wide State, which the
 * static getters and setters read and write. InitAsync drives the sequence: detect the platform,
 * start the online service, start XR, create the device service, wait for hands and focus, prepare
 * input, then set quality and language. Later steps read flags left by earlier ones, above all
 * IsVr, which InitVr sets and GateOnDevices uses to choose between waiting for devices and
 * quitting. A failed XR start requests a quit but does not stop the sequence, so IsInitialized
 * still becomes true. Other flows wait for that flag through AwaitInitialized.
 */
#include "core/platform/platform_utility.h"
#include "core/input/vr_controller_handler_creation_service.h"

#include <exception>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "core/rendering/rendering_settings.h"
#include "engine/app/application.h"
#include "engine/async/callback_flag.h"
#include "engine/async/waits.h"
#include "engine/localization/localization_manager.h"
#include "engine/object/debug.h"
#include "engine/object/time.h"
#include "engine/online/online_service.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/trellin.h"
#include "engine/vendor/vendor_runtime.h"
#include "engine/xr/xr_management.h"

namespace Grimhollow::Platform {

namespace {

// The two headset type values that DetectPlatformInfo tells apart; any other value sets neither
// Quest flag and so leads to the PC quality tier.
constexpr int kHeadsetTypeQuest = 8;
constexpr int kHeadsetTypeQuest2 = 9;
// InitInput clears this one category for this one player and leaves the player's other categories
// alone.
constexpr int kInputPlayerId = 0;
constexpr int kDebugMapCategory = 3;
constexpr float kDefaultXrFailedPageQuitDelay = 20.0f;

// The defaults here are what a fresh run starts from, because Reset assigns a new State over the
// old one. A field added here is therefore reset without further code.
struct State {
    std::string oculusReadableUserId;
    std::uint64_t oculusUserId = 0;
    bool isVr = false;
    bool isOculusXr = false;
    bool isOpenXr = false;
    bool isOpenVr = false;
    bool isSteamStorefront = false;
    bool isOculusStorefront = false;
    bool isViveStorefront = false;
    bool isOculusQuest1 = false;
    bool isOculusQuest2 = false;
    bool isPC = false;
    bool isDevelopmentBuild = false;
    Smeltry::Ref<XrDeviceInfoService> deviceInfoService;
    bool isInitialized = false;
    float xrFailedPageQuitDelay = kDefaultXrFailedPageQuitDelay;
    // Never null: it starts as the do-nothing facility and SetInput replaces a null argument, so
    // Input can dereference it unchecked.
    std::shared_ptr<IPlatformInput> input = std::make_shared<NullPlatformInput>();
};

// Built on first use, so static initialisers in other source files can call the accessors without
// depending on initialisation order.
State& Get() {
    static State state;
    return state;
}

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// The mode is a flags type, so a value may match none of the single names, for instance a
// combination of two flags. Such a value falls out of the switch and is printed as its number.
std::string TrackingOriginText(Smeltry::TrackingOriginModeFlags mode) {
    switch (mode) {
        case Smeltry::TrackingOriginModeFlags::Unknown:
            return "Unknown";
        case Smeltry::TrackingOriginModeFlags::Device:
            return "Device";
        case Smeltry::TrackingOriginModeFlags::Floor:
            return "Floor";
        case Smeltry::TrackingOriginModeFlags::TrackingReference:
            return "TrackingReference";
        case Smeltry::TrackingOriginModeFlags::Unbounded:
            return "Unbounded";
    }
    return std::to_string(static_cast<std::uint32_t>(mode));
}

}  // namespace

// Uses the same order as GetAllLoaderTypes, so one index means the same loader in both arrays;
// index 1 is the Open XR loader in each.
std::array<std::string, 3> PlatformUtility::LoaderNames::GetAllLoaderNames() {
    return {OCULUS_LOADER_NAME, OPEN_XR_LOADER_NAME, OPEN_VR_LOADER_NAME};
}

std::array<std::string, 3> PlatformUtility::LoaderNames::GetAllLoaderTypes() {
    return {OCULUS_LOADER_TYPE, OPEN_XR_LOADER_TYPE, OPEN_VR_LOADER_TYPE};
}

const std::string& PlatformUtility::OculusReadableUserId() {
    return Get().oculusReadableUserId;
}
void PlatformUtility::SetOculusReadableUserId(std::string value) {
    Get().oculusReadableUserId = std::move(value);
}
std::uint64_t PlatformUtility::OculusUserId() {
    return Get().oculusUserId;
}
void PlatformUtility::SetOculusUserId(std::uint64_t value) {
    Get().oculusUserId = value;
}
bool PlatformUtility::IsVr() {
    return Get().isVr;
}
void PlatformUtility::SetIsVr(bool value) {
    Get().isVr = value;
}
bool PlatformUtility::IsOculusXr() {
    return Get().isOculusXr;
}
void PlatformUtility::SetIsOculusXr(bool value) {
    Get().isOculusXr = value;
}
bool PlatformUtility::IsOpenXr() {
    return Get().isOpenXr;
}
void PlatformUtility::SetIsOpenXr(bool value) {
    Get().isOpenXr = value;
}
bool PlatformUtility::IsOpenVr() {
    return Get().isOpenVr;
}
void PlatformUtility::SetIsOpenVr(bool value) {
    Get().isOpenVr = value;
}
bool PlatformUtility::IsSteamStorefront() {
    return Get().isSteamStorefront;
}
void PlatformUtility::SetIsSteamStorefront(bool value) {
    Get().isSteamStorefront = value;
}
bool PlatformUtility::IsOculusStorefront() {
    return Get().isOculusStorefront;
}
void PlatformUtility::SetIsOculusStorefront(bool value) {
    Get().isOculusStorefront = value;
}
bool PlatformUtility::IsViveStorefront() {
    return Get().isViveStorefront;
}
void PlatformUtility::SetIsViveStorefront(bool value) {
    Get().isViveStorefront = value;
}
bool PlatformUtility::IsOculusQuest1() {
    return Get().isOculusQuest1;
}
void PlatformUtility::SetIsOculusQuest1(bool value) {
    Get().isOculusQuest1 = value;
}
bool PlatformUtility::IsOculusQuest2() {
    return Get().isOculusQuest2;
}
void PlatformUtility::SetIsOculusQuest2(bool value) {
    Get().isOculusQuest2 = value;
}
bool PlatformUtility::IsPC() {
    return Get().isPC;
}
void PlatformUtility::SetIsPC(bool value) {
    Get().isPC = value;
}
bool PlatformUtility::IsDevelopmentBuild() {
    return Get().isDevelopmentBuild;
}
void PlatformUtility::SetIsDevelopmentBuild(bool value) {
    Get().isDevelopmentBuild = value;
}
const Smeltry::Ref<XrDeviceInfoService>& PlatformUtility::DeviceInfoService() {
    return Get().deviceInfoService;
}
void PlatformUtility::SetDeviceInfoService(XrDeviceInfoService* value) {
    Get().deviceInfoService = value;
}
bool PlatformUtility::IsInitialized() {
    return Get().isInitialized;
}
void PlatformUtility::SetIsInitialized(bool value) {
    Get().isInitialized = value;
}
float PlatformUtility::XrFailedPageQuitDelay() {
    return Get().xrFailedPageQuitDelay;
}
void PlatformUtility::SetXrFailedPageQuitDelay(float seconds) {
    Get().xrFailedPageQuitDelay = seconds;
}

// Passing null puts the do-nothing facility back. The previous facility is released here, so a
// reference obtained earlier from Input may dangle unless someone else shares ownership.
void PlatformUtility::SetInput(std::shared_ptr<IPlatformInput> input) {
    Get().input = input ? std::move(input) : std::make_shared<NullPlatformInput>();
}
IPlatformInput& PlatformUtility::Input() {
    return *Get().input;
}

// Also drops the installed input facility and puts the quit delay back to 20 seconds, so callers
// that need their own must set them again afterwards.
void PlatformUtility::Reset() {
    Get() = State{};
}

// The order matters: XR has to be started before GateOnDevices can judge IsVr, and the device
// service has to exist before that step waits on it for the hands.
Smeltry::Task<> PlatformUtility::InitAsync(Smeltry::Ref<Core::Loading::WarningPagesCollection> warningPages) {
    Smeltry::Debug::Log("Beginning platform initialization...");
    DetectPlatformInfo();
    co_await InitPlatformSdks();
    co_await InitVrPlugin();

    auto* deviceObject = Smeltry::Trellin::Create("XrDeviceInfoService");
    SetDeviceInfoService(deviceObject->AddComponent<XrDeviceInfoService>());

    // May end with a quit request when XR did not start. It returns normally even then, and the
    // steps below still run.
    co_await GateOnDevices(warningPages);
    co_await InitInput();
    SetQualityForCurrentPlatform();
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    // Set only after input, quality and language are done, so a flow released by AwaitInitialized
    // finds them in place. Nothing is awaited between here and the publish below.
    SetIsInitialized(true);
    // The controller handlers wait for this to choose the model's handler.
    Core::Input::XrPlatformState state;
    state.isVr = IsVr();
    state.isOculusXr = IsOculusXr();
    state.isOpenXr = IsOpenXr();
    state.isOpenVr = IsOpenVr();
    // With no device service, the controller type keeps the default of XrPlatformState.
    if (XrDeviceInfoService* devices = DeviceInfoService().Get())
        state.controllerType = devices->ControllerType();
    Core::Input::VrControllerHandlerCreationService::PublishPlatform(state);
}

// Returns without giving up a frame when start-up is already done; otherwise it resumes at the
// first poll that sees the flag.
Smeltry::Task<> PlatformUtility::AwaitInitialized() {
    if (IsInitialized()) co_return;
    co_await Smeltry::WaitUntil(&PlatformUtility::IsInitialized);
}

// Sets the Oculus flags and the two model flags and merely reports the rest, so storefront, OpenXR
// and OpenVR flags set before InitAsync keep their values. Headset type 9, for example, gives
// IsOculusQuest1 false and IsOculusQuest2 true.
void PlatformUtility::DetectPlatformInfo() {
    Smeltry::Debug::Log("Detecting platform info...");
    SetIsOculusXr(true);
    SetIsOculusStorefront(true);
    const int headsetType = Smeltry::VendorRuntime::GetSystemHeadsetType();
    SetIsOculusQuest1(headsetType == kHeadsetTypeQuest);
    SetIsOculusQuest2(headsetType == kHeadsetTypeQuest2);
    std::string info = "Platform info:";
    info += fmt::format("IsOculusStorefront = {0}\r\n", BoolText(IsOculusStorefront()));
    info += fmt::format("IsSteamStorefront = {0}\r\n", BoolText(IsSteamStorefront()));
    info += fmt::format("IsViveStorefront = {0}\r\n", BoolText(IsViveStorefront()));
    info += fmt::format("IsOculusXr = {0}\r\n", BoolText(IsOculusXr()));
    info += fmt::format("IsOpenXr = {0}\r\n", BoolText(IsOpenXr()));
    info += fmt::format("IsOpenVr = {0}\r\n", BoolText(IsOpenVr()));
    Smeltry::Debug::Log(info);
}

Smeltry::Task<> PlatformUtility::InitPlatformSdks() {
    Smeltry::Debug::Log("Initializing platform SDKs...");
    co_await InitOculusPlatformSdk();
}

// Waits for the answer to the initialise request, not for the user request that follows it. The
// user's ids can therefore still be unset when this returns, and even when IsInitialized turns
// true.
Smeltry::Task<> PlatformUtility::InitOculusPlatformSdk() {
    Smeltry::Debug::Log("Initializing Oculus Platform...");
    // The answer can come after this flow is gone (the application shut down meanwhile), so the
    // flag lives with the callbacks.
    const Smeltry::CallbackFlag answered;
    try {
        Smeltry::OnlineService::Initialize().OnComplete(
            // Any answer, an error one included, goes on to ask for the user; a service that did
            // not start answers that request with an error, which the user callback passes over.
            [answered](const Smeltry::OnlineMessage<Smeltry::PlatformInitialized>&) {
                Smeltry::Debug::Log("Oculus Platform Initialized.");
                Smeltry::OnlineService::GetLoggedInUser().OnComplete(
                    [](const Smeltry::OnlineMessage<Smeltry::OnlineUser>& user) {
                        // An error leaves both ids as they were, which after a Reset means an
                        // empty name and 0, and logs neither id line.
                        if (user.IsError()) return;
                        SetOculusReadableUserId(user.Data().readableId);
                        SetOculusUserId(user.Data().id);
                        Smeltry::Debug::Log("Oculus Readable Id = " + OculusReadableUserId());
                        Smeltry::Debug::Log(fmt::format("Oculus User Id = {0}", OculusUserId()));
                    });
                // Raised as soon as the user has been asked for, so a slow user answer does not
                // hold up start-up.
                answered.Raise();
            });
    } catch (const std::exception& exception) {
        Smeltry::Debug::LogError("Initialization failed.");
        Smeltry::Debug::LogException(exception);
        // A request that throws may never call back, so the flag is raised here too; otherwise the
        // wait below could go on for good.
        answered.Raise();
    }
    co_await answered.Wait();
}

// Oculus is tested first, so it wins when the OpenXR flag is set as well. The outcome is not
// returned: it is left in IsVr for GateOnDevices.
Smeltry::Task<> PlatformUtility::InitVrPlugin() {
    Smeltry::Debug::Log("Initializing VR Plugins...");
    if (IsOculusXr()) {
        co_await InitOculusVr();
    } else if (IsOpenXr()) {
        co_await InitOpenXr();
    } else if (!IsOpenVr()) {
        Smeltry::Debug::Log("No VR plugins to initialize");
    }
}

// After the loader is up, picks the Oculus input subsystem and asks for a floor-level tracking
// origin. Failing to find the subsystem or to change the mode does not undo IsVr; start-up goes on
// with the origin it has.
Smeltry::Task<> PlatformUtility::InitOculusVr() {
    Smeltry::Debug::Log("Initializing Oculus VR...");
    if (!co_await InitVr(LoaderNames::OCULUS_LOADER_NAME)) co_return;
    Smeltry::Debug::Log("Oculus VR Initialized");
    std::vector<Smeltry::XRInputSubsystem*> subsystems;
    Smeltry::SubsystemManager::GetInputSubsystems(subsystems);
    Smeltry::Debug::Log(fmt::format("Found {0} subsystems:", subsystems.size()));
    Smeltry::XRInputSubsystem* oculus = nullptr;
    for (auto* subsystem : subsystems) {
        Smeltry::Debug::Log(
            fmt::format("{0} : {1}", subsystem->descriptorId(), BoolText(subsystem->running())));
        // Keeps the first match, yet the loop runs on so that each subsystem is logged. The search
        // is case-sensitive.
        if (!oculus && subsystem->descriptorId().find("oculus") != std::string::npos) oculus = subsystem;
    }
    if (!oculus) co_return;
    const auto mode = oculus->GetTrackingOriginMode();
    Smeltry::Debug::Log("Tracking origin mode is " + TrackingOriginText(mode));
    if (mode != Smeltry::TrackingOriginModeFlags::Floor) {
        Smeltry::Debug::Log("Setting the tracking origin mode to Floor");
        const bool set = oculus->TrySetTrackingOriginMode(Smeltry::TrackingOriginModeFlags::Floor);
        Smeltry::Debug::Log(
            fmt::format("Setting the tracking origin mode to Floor succeeded = {0}", BoolText(set)));
    }
}

// The result can be dropped because InitVr records success in IsVr.
Smeltry::Task<> PlatformUtility::InitOpenXr() {
    co_await InitVr(LoaderNames::OPEN_XR_LOADER_NAME);
}

// Returns true exactly where it also sets IsVr. An active loader of the wanted name is accepted as
// it stands, an active loader of another name is a failure, and with none active the wanted one is
// initialised and started. The name is taken by value so that the coroutine owns it across the
// wait.
Smeltry::Task<bool> PlatformUtility::InitVr(std::string loaderName) {
    Smeltry::Debug::Log("Initializing XR with loader [" + loaderName + "]...");
    auto* settings = Smeltry::XRGeneralSettings::Instance();
    if (!settings) {
        Smeltry::Debug::LogError("The XR general settings are missing; XR cannot start.");
        co_return false;
    }
    auto* manager = settings->Manager();
    if (!manager) {
        Smeltry::Debug::LogError("The XR general settings have no XR manager; XR cannot start.");
        co_return false;
    }
    if (auto* active = manager->activeLoader()) {
        if (active->name() == loaderName) {
            Smeltry::Debug::Log("The loader [" + loaderName +
                                "] is already active, no further initialization required.");
            SetIsVr(true);
            co_return true;
        }
        Smeltry::Debug::Log("XR has already been initialized with the " + active->name());
        co_return false;
    }
    // A copy of the list, so removing loaders from the manager does not disturb the iteration. If
    // Oculus and Open XR are listed and Oculus is wanted, Open XR is removed and only Oculus is
    // left to be initialised.
    const std::vector<std::shared_ptr<Smeltry::XRLoader>> loaders = manager->activeLoaders();
    for (auto it = loaders.rbegin(); it != loaders.rend(); ++it) {
        if ((*it)->name() != loaderName) manager->TryRemoveLoader(*it);
    }
    Smeltry::Debug::Log("Initializing the XR loader");
    co_await manager->InitializeLoader();
    // Looked up again: the frame the answer took may have changed what exists.
    settings = Smeltry::XRGeneralSettings::Instance();
    manager = settings ? settings->Manager() : nullptr;
    // Covers settings or a manager that went away during the wait as well as a loader that did not
    // start.
    if (!manager || !manager->activeLoader()) {
        Smeltry::Debug::LogError("Initializing XR Failed. Check Editor or Player log for details.");
        co_return false;
    }
    Smeltry::Debug::Log("Starting XR with loader [" + loaderName + "]...");
    // Has to come before InitOculusVr lists the input subsystems and logs whether they are
    // running.
    manager->StartSubsystems();
    SetIsVr(true);
    Smeltry::Debug::Log("XR systems have been started.");
    co_return true;
}

// With XR up, holds start-up until both hands are detected and, if there are pages, until the
// headset has input focus. Without XR, shows a failure page if it has one and requests a quit.
Smeltry::Task<> PlatformUtility::GateOnDevices(
    Smeltry::Ref<Core::Loading::WarningPagesCollection> warningPages) {
    const bool hasPages = static_cast<bool>(warningPages);
    if (IsVr()) {
        // Its own copy of the Ref, because the State it came from may be replaced by Reset while
        // this flow is suspended.
        const Smeltry::Ref<XrDeviceInfoService> devices = DeviceInfoService();
        if (!hasPages) {
            if (devices) co_await devices->AwaitHandDevicesDetected();
            co_return;
        }
        const Smeltry::Ref<Core::Loading::WarningPage> connectionPage =
            warningPages->ControllerConnectionPage();
        const Smeltry::Ref<Core::Loading::WarningPage> focusPage = warningPages->FocusWindowPage();
        // A collection may lack single pages, so each is tested before use. The waits themselves
        // do not depend on a page being there.
        if (connectionPage) connectionPage->Show();
        if (devices) co_await devices->AwaitHandDevicesDetected();
        // Hiding is awaited, so the connection page has finished before the focus page appears.
        if (connectionPage) co_await connectionPage->Hide();
        if (focusPage) focusPage->Show();
        co_await Smeltry::WaitUntil(&Smeltry::VendorRuntime::hasInputFocus);
        if (focusPage) co_await focusPage->Hide();
        co_return;
    }

    Smeltry::Debug::LogError("The game isn't setup for VR! This is not supported outside the smeltry editor");
    if (!hasPages) {
        Smeltry::Application::Quit();
        co_return;
    }
    Smeltry::Application::SetTargetFrameRate(60);
    Smeltry::Ref<Core::Loading::WarningPage> page;
    // The storefront pages need the OpenXR flag too: OpenXR with Steam gives the Steam page, while
    // Steam without OpenXR falls through to the generic one.
    if (IsOpenXr() && IsSteamStorefront()) {
        page = warningPages->SteamOpenXRFailedPage();
    } else if (IsOpenXr() && IsViveStorefront()) {
        page = warningPages->ViveOpenXRFailedPage();
    } else {
        page = warningPages->GenericXRFailedPage();
    }
    co_await ShowXrFailedPage(page);
    Smeltry::Application::Quit();
}

// Returns once the page has been dismissed and hidden. A null page returns at once, which lets the
// caller quit without a delay.
Smeltry::Task<> PlatformUtility::ShowXrFailedPage(Smeltry::Ref<Core::Loading::WarningPage> page) {
    if (!page) co_return;
    page->Show();
    // Escape on a keyboard, or by itself after a while: a player in a headset has no key to press.
    const float shownAt = Smeltry::Time::unscaledTime();
    // Read once, so changing the delay affects the next page, not one already up. With the default
    // of 20, a page shown at 5.0 seconds goes at the first poll at or after 25.0.
    const float delay = XrFailedPageQuitDelay();
    const auto dismissed = [shownAt, delay] {
        // Unscaled time keeps the countdown running while the game's time scale is zero. The
        // facility is looked up at each poll, so one installed while the page is up is heard.
        return Input().GetEscapeKeyUp() || Smeltry::Time::unscaledTime() - shownAt >= delay;
    };
    co_await Smeltry::WaitUntil(dismissed);
    // Tested again because the page may have been destroyed during the wait.
    if (page) co_await page->Hide();
}

Smeltry::Task<> PlatformUtility::InitInput() {
    co_await Smeltry::WaitUntil([] { return Input().IsReady(); });
    // Fetched after the wait, so it is the facility that is installed now. No wait follows, so the
    // reference stays good to the end.
    IPlatformInput& input = Input();
    // A development run still waits for readiness above; it skips only the disabling and clearing.
    if (IsDevelopmentBuild()) co_return;
    input.DisableKeyboardController();
    for (const auto kind : {InputControllerKind::Custom, InputControllerKind::Keyboard,
                            InputControllerKind::Mouse, InputControllerKind::Joystick}) {
        input.ClearMapsInCategory(kInputPlayerId, kDebugMapCategory, kind);
    }
}

// A tier without a matching level gives a negative index; it is logged and the current level
// stays.
void PlatformUtility::SetQualityLevel(Utils::QualityConfig::Levels level) {
    const int index = Utils::QualityUtils::GetIndex(level);
    if (index < 0) {
        Smeltry::Debug::LogWarning(
            fmt::format("No quality level for tier {0}", static_cast<std::int32_t>(level)));
        return;
    }
    Smeltry::QualitySettings::SetQualityLevel(index);
}

// Quest and Quest 2 have their own tiers, and any other headset gets the PC one. The defaults have
// to be captured after the level is set, since changing the level changes the settings being
// captured.
void PlatformUtility::SetQualityForCurrentPlatform() {
    using Utils::QualityConfig;
    if (IsOculusQuest1()) {
        SetQualityLevel(QualityConfig::Levels::Quest);
    } else if (IsOculusQuest2()) {
        SetQualityLevel(QualityConfig::Levels::Quest2);
    } else {
        SetQualityLevel(QualityConfig::Levels::PC);
    }
    // Scene sets without rendering overrides for this headset put back what was chosen here.
    Core::Rendering::RenderingSettings::CaptureDefaultState();
}

// Takes XR down, subsystems before the loader they came from. It does not request the
// application's quit and leaves IsVr unchanged; without settings or a manager it does nothing.
void PlatformUtility::QuitApplication() {
    auto* settings = Smeltry::XRGeneralSettings::Instance();
    auto* manager = settings ? settings->Manager() : nullptr;
    if (!manager) return;
    manager->StopSubsystems();
    manager->DeinitializeLoader();
}

}  // namespace Grimhollow::Platform
