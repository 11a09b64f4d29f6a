/*
 * Runs the engine's life in a process: starts the subsystems, drives the frames and tears
 * everything down again. The static methods share one state record with the settings, flags, frame
 * timestamps and last leftovers. Initialize fills it and creates the subsystems before the first
 * scene; Run then repeats Step until a quit request or the frame limit. In a frame the clocks move
 * first, then come input hooks, starts, fixed steps, update, late update and destroys. Shutdown
 * ends the scenes before the subsystems, then records what survived.
 */
#include "engine/app/application.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include "engine/async/scheduler.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/content_paths.h"
#include "engine/event/frame_hooks.h"
#include "engine/input/cursor.h"
#include "engine/input/key_state.h"
#include "engine/math/random.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/object/debug.h"
#include "engine/object/lifetime_token.h"
#include "engine/object/object.h"
#include "engine/object/time.h"
#include "engine/object/time_state.h"
#include "engine/online/online_service.h"
#include "engine/physics/physics_world.h"
#include "engine/reflect/type_key.h"
#include "engine/remoteconfig/remote_config_service.h"
#include "engine/render/profiler_recorder.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen_capture.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_manager.h"
#include "engine/vendor/vendor_runtime.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "engine/xr/xr_management.h"

namespace Smeltry {

namespace {

struct AppState {
    ApplicationSettings settings;
    bool initialized = false;
    bool quitRequested = false;
    bool focused = true;
    int targetFrameRate = -1;
    std::chrono::steady_clock::time_point start;
    std::chrono::steady_clock::time_point lastFrame;
    ShutdownLeftovers leftovers;
};

// Built on first use and kept for the process, so settings and leftovers can still be read after
// Shutdown.
AppState& State() {
    static AppState state;
    return state;
}

void RunHooks(FramePhase phase) {
    FrameHooks::Run(phase);
}

// Real time gets the raw frame length, while the other clocks get it capped at maximumDeltaTime,
// so a long stall can't become one huge step. With a cap of 0.25 and a timeScale of 0.5, a stall
// of 2 seconds adds 2 to realtimeSinceStartup, 0.25 to unscaledTime and 0.125 to time.
void AdvanceClocks() {
    auto& st = State();
    auto& t = detail::g_time;
    double unscaled = st.settings.frameDelta;
    if (st.settings.realtime) {
        const auto now = std::chrono::steady_clock::now();
        unscaled = std::chrono::duration<double>(now - st.lastFrame).count();
        st.lastFrame = now;
        t.realtimeSinceStartup = std::chrono::duration<double>(now - st.start).count();
    } else {
        t.realtimeSinceStartup += unscaled;
    }
    unscaled = std::min(unscaled, static_cast<double>(t.maximumDeltaTime));
    t.unscaledDeltaTime = static_cast<float>(unscaled);
    t.deltaTime = static_cast<float>(unscaled * t.timeScale);
    t.unscaledTime += unscaled;
    t.time += t.deltaTime;
    ++t.frameCount;
}

ShutdownLeftovers CollectLeftovers() {
    ShutdownLeftovers leftovers;
    for (const Object* object : ObjectRegistry::AliveObjects()) {
        if (LifetimeToken::IsTokenObject(*object)) continue;
        leftovers.objects.push_back(DemangledName(typeid(*object)) + " \"" + object->Name() + "\"");
    }
    leftovers.flows = detail::DescribeFlows();
    leftovers.waits = Scheduler::WaitCount();
    return leftovers;
}

// Spends the frame's scaled time in equal steps and carries the remainder over. With
// maximumDeltaTime 0.25 and fixedDeltaTime 0.0625 at most 4 steps run; from an empty accumulator,
// a deltaTime of 0.5 (timeScale 2) then leaves 0.25, which is cut to 0.0625.
void RunFixedSteps() {
    auto& t = detail::g_time;
    t.fixedAccumulator += t.deltaTime;
    // Never more fixed steps in one frame than the longest frame allows; the rest is dropped.
    const int maxSteps = std::max(1, static_cast<int>(t.maximumDeltaTime / t.fixedDeltaTime));
    int steps = 0;
    while (t.fixedAccumulator >= t.fixedDeltaTime && steps < maxSteps) {
        t.inFixedTimeStep = true;
        detail::Lifecycle::Get().RunFixedUpdate();
        RunHooks(FramePhase::AfterFixedUpdate);
        t.inFixedTimeStep = false;
        t.fixedAccumulator -= t.fixedDeltaTime;
        // fixedTime moves after the callbacks, so during a step it still holds the time at which
        // the step began.
        t.fixedTime += t.fixedDeltaTime;
        ++steps;
    }
    if (steps == maxSteps)
        t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));
}

}  // namespace

void Application::Initialize(const ApplicationSettings& settings) {
    // A malformed input script is refused here, before anything of the run has started.
    auto deviceProvider = detail::MakeDeviceProvider(settings.xr);
    // A second call without Shutdown is allowed: the running application is shut down first, and
    // its leftovers stay readable in the new one.
    if (State().initialized) Shutdown();
    auto& st = State();
    st.settings = settings;
    ContentPaths::SetConfiguredRoot(settings.contentPath);
    st.initialized = true;
    st.quitRequested = false;
    Scheduler::ResetUnhandledErrorCount();
    st.focused = true;
    st.targetFrameRate = -1;
    st.start = st.lastFrame = std::chrono::steady_clock::now();
    Time::Reset();
    // Written after Time::Reset so that the reset can't overwrite them.
    detail::g_time.realtimeIsWallClock = settings.realtime;
    detail::g_time.wallClockStart = st.start;
    Random::InitState(settings.seed);
    QualitySettings::Reset();
    ProfilerMarkers::Reset();
    RenderSettings::Reset();
    ScreenCapture::Reset();
    Cursor::Reset();
    Platform::Reset();
    Mouse::Reset();
    KeyState::Reset();
    Touches::Reset();
    // Shutdown undoes these in exact reverse, so a subsystem added here needs its counterpart at
    // the mirrored place there.
    detail::PhysicsWorld::Create();
    detail::CreateVendorRuntime(settings.vendor);
    detail::CreateXRManagement(settings.xr);
    detail::CreateXRDeviceLayer(settings.xr, std::move(deviceProvider));
    detail::CreateOnlineService(settings.online, settings.persistentDataPath);
    detail::CreateRemoteConfigService(settings.remoteConfig);
    detail::CreateAudioEngine(settings.audio);
    detail::StartNavMeshes();
    SceneManager::CreateScene("Untitled", LoadSceneMode::Single);
}

void Application::Shutdown() {
    auto& st = State();
    if (!st.initialized) return;
    // Quit listeners run while scenes, subsystems and the initialized flag are still in place, so
    // isPlaying answers true to them.
    detail::Lifecycle::Get().BroadcastQuit();
    Quitting().Invoke();
    SceneManager::ResetAll();
    // Quitting dropped the running flows; these are the ones the scenes' teardown started.
    detail::DropAllFlows();
    detail::StopNavMeshes();
    detail::DestroyAudioEngine();
    detail::DestroyRemoteConfigService();
    detail::DestroyOnlineService();
    detail::DestroyXRDeviceLayer();
    detail::DestroyXRManagement();
    detail::DestroyVendorRuntime();
    detail::PhysicsWorld::Destroy();
    detail::Lifecycle::Get().Reset();
    Time::Reset();
    // The next application, or code that runs between two, reads the bundled content, not a root
    // that may be gone with the run that set it.
    ContentPaths::SetConfiguredRoot({});
    st.initialized = false;
    // Taken after the teardown, so that only survivors are counted; if there are none, nothing is
    // logged.
    st.leftovers = CollectLeftovers();
    if (!st.leftovers.IsEmpty()) Debug::LogError(st.leftovers.Describe());
}

const ShutdownLeftovers& Application::LastShutdownLeftovers() {
    return State().leftovers;
}

namespace {
// Adds an s unless n is 1: "1 flow", "0 flows".
std::string Count(std::size_t n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}
}  // namespace

std::string ShutdownLeftovers::Describe() const {
    std::string text = "The application left " + Count(objects.size(), "engine object") + ", " +
                       Count(flows.size(), "flow") + " and " + Count(waits, "wait") + " behind";
    for (const std::string& line : objects) text += "\n  " + line;
    for (const std::string& line : flows) text += "\n  " + line;
    return text;
}

bool Application::IsInitialized() {
    return State().initialized;
}

void Application::Step() {
    auto& life = detail::Lifecycle::Get();
    AdvanceClocks();
    RunHooks(FramePhase::Input);
    life.RunStart();
    RunFixedSteps();
    life.RunUpdate();
    RunHooks(FramePhase::AfterUpdate);
    life.RunLateUpdate();
    RunHooks(FramePhase::EndOfFrame);
    life.RunDestroys();

    auto& st = State();
    if (st.settings.realtime) {
        const int fps = st.targetFrameRate > 0 ? st.targetFrameRate : 72;
        // The deadline counts from the start of the frame, so work comes off the sleep: at 72 fps
        // a frame lasts about 13.9 ms, and 5 ms of work leaves about 8.9. An overrun frame doesn't
        // sleep, and the next one doesn't make up the lost time.
        const auto frameEnd = st.lastFrame + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                 std::chrono::duration<double>(1.0 / fps));
        std::this_thread::sleep_until(frameEnd);
    }
}

int Application::Run(std::optional<int> maxFrames) {
    int frames = 0;
    // The quit flag is read between frames, so a frame that calls Quit still finishes and is
    // counted. The flag stays set until the next Initialize, and until then Run returns 0.
    while (!State().quitRequested && (!maxFrames || frames < *maxFrames)) {
        Step();
        ++frames;
    }
    return frames;
}

void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}
bool Application::isPlaying() {
    return State().initialized;
}

bool Application::isFocused() {
    return State().focused;
}

// The flag is set before the listeners are told, so they read the new value from isFocused;
// setting the same value again tells nobody.
void Application::SetFocus(bool focused) {
    if (State().focused == focused) return;
    State().focused = focused;
    detail::Lifecycle::Get().BroadcastFocus(focused);
    FocusChanged().Invoke(focused);
}

// No paused flag is kept, so repeated calls broadcast each time.
void Application::SetPaused(bool paused) {
    detail::Lifecycle::Get().BroadcastPause(paused);
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}
// Zero or less means 72 fps, and the rate matters just for realtime runs.
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
const std::string& Application::persistentDataPath() {
    return State().settings.persistentDataPath;
}
const std::string& Application::contentPath() {
    return State().settings.contentPath;
}
const std::string& Application::version() {
    return State().settings.version;
}
const ApplicationSettings& Application::Settings() {
    return State().settings;
}

Event<bool>& Application::FocusChanged() {
    static Event<bool> event;
    return event;
}

}  // namespace Smeltry
