/*
 * Gives input tests a running engine with the game's mapping loaded, plus helpers that take the
 * place of hardware: scripted device events, a published platform state and a consumer on its own
 * object. A test publishes a platform to let a controller handler be created, then runs frames so
 * that the waiting coroutines move on.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/input/controller_types.h"
#include "core/input/input_consumer.h"
#include "core/input/input_player.h"
#include "core/input/mapwright_consts.h"
#include "core/input/vibration_control.h"
#include "core/input/vr_controller_handler_creation_service.h"
#include "core/register_types.h"
#include "engine/input/input_mapping.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/register_types.h"

namespace Grimhollow::Core::Input::Testing {

// Records what reaches a player's vibration controller.
class RecordingVibration : public Vibration::IVibrationControl {
  public:
    // Only the side is kept, in call order; the config is ignored.
    void Vibrate(Vibration::ControllerVibrationSide side, Vibration::VibrationConfig&) override {
        vibrated.push_back(side);
    }
    void StopVibration(Vibration::ControllerVibrationSide side) override { stopped.push_back(side); }
    std::vector<Vibration::ControllerVibrationSide> vibrated;
    std::vector<Vibration::ControllerVibrationSide> stopped;
};

// An engine run with the game's bundled input mapping started.
class InputFixture : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        // No platform is published here, so players become initialised but get no controller
        // handler until a test publishes one.
        Smeltry::Input::InputMapping::Start(
            Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
    }

    // Plays `events` (the entries of an input script's event list) from now on.
    void Script(const std::string& events) {
        // The text is placed between the brackets of the events array, so pass comma-separated
        // entries without brackets of their own.
        Smeltry::XRDeviceLayer::SetProvider(std::make_unique<Smeltry::InputScriptProvider>(
            Smeltry::InputScript::Parse("{\"events\": [" + events + "]}", "test script")));
    }

    // A consumer of player 0 on its own object, reading the given categories.
    InputConsumer* MakeConsumer(std::vector<int> categories, const std::string& name = "Consumer") {
        auto* object = Smeltry::Trellin::Create(name);
        // Switched off first, so that the categories are in place before the object becomes active
        // with its consumer.
        object->SetActive(false);
        auto* consumer = object->AddComponent<InputConsumer>();
        consumer->activeMapCategories = std::move(categories);
        object->SetActive(true);
        return consumer;
    }

    // isVr is fixed at true; a test of the non-VR case has to call PublishPlatform itself.
    static void Publish(bool isOculusXr, bool isOpenXr, Platform::ControllerType type) {
        VrControllerHandlerCreationService::PublishPlatform(
            XrPlatformState{true, isOculusXr, isOpenXr, type});
    }

    static Smeltry::Input::Player& MappingPlayer() { return *Smeltry::Input::InputMapping::GetPlayer(0); }
};

}  // namespace Grimhollow::Core::Input::Testing
