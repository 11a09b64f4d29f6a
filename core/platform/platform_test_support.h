#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/platform/leaderboards_api.h"
#include "core/platform/platform_input.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "engine/async/task.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"

namespace Grimhollow::Platform::Testing {

// Runs a task to its end under the test (filed under `flows`) and keeps its result for the test to read.
template <class T>
Smeltry::Task<> CaptureResult(Smeltry::Task<T> task, std::shared_ptr<std::optional<T>> out) {
    *out = co_await std::move(task);
}

template <class T>
std::shared_ptr<std::optional<T>> StartCapturing(const Smeltry::LifetimeToken& flows, Smeltry::Task<T> task) {
    auto out = std::make_shared<std::optional<T>>();
    CaptureResult(std::move(task), out).Forget(flows);
    return out;
}

// The platform layer's process-wide state starts over with each application run.
class PlatformFixture : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        LeaderboardsApi_Fake::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        LeaderboardsApi_Fake::Reset();
    }

    // Starts the run again with other settings.
    void Restart(const Smeltry::ApplicationSettings& settings) {
        Smeltry::Application::Shutdown();
        PlatformUtility::Reset();
        Smeltry::Application::Initialize(settings);
    }

    // Drives the devices and the headset from now on; frames in `json` are the engine's frame counts.
    static void PlayInputScript(const std::string& json) {
        Smeltry::XRDeviceLayer::SetProvider(
            std::make_unique<Smeltry::InputScriptProvider>(Smeltry::InputScript::Parse(json, "test.json")));
    }
};

// An input-mapping facility that tells what start-up did with it.
class RecordingPlatformInput final : public IPlatformInput {
  public:
    bool IsReady() const override { return ready; }
    void DisableKeyboardController() override { keyboardDisabled = true; }
    void ClearMapsInCategory(int playerId, int categoryId, InputControllerKind kind) override {
        cleared.emplace_back(playerId, categoryId, kind);
    }
    bool GetEscapeKeyUp() const override { return escapeUp; }

    bool ready = true;
    bool escapeUp = false;
    bool keyboardDisabled = false;
    std::vector<std::tuple<int, int, InputControllerKind>> cleared;
};

}  // namespace Grimhollow::Platform::Testing
