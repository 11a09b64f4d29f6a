/*
 * Covers the way from a platform state to a controller handler: the choice by runtime and model,
 * the wait for publication, the non-VR exit, and a service destroyed while waiting. The first test
 * calls the factory method directly; the others run frames so that the coroutines advance. The
 * fixture publishes nothing itself, so each test decides when the platform becomes known.
 */
#include "core/input/vr_controller_handler_creation_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/input/abstract_vr_controller_handler.h"
#include "core/input/input_test_support.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Core::Input {
namespace {

namespace Types = ControllerTypes;

class VrControllerHandlerCreationServiceTest : public Testing::InputFixture {};

TEST_F(VrControllerHandlerCreationServiceTest, ChoosesTheHandlerByRuntimeAndModel) {
    struct Case {
        bool oculusXr, openXr;
        Platform::ControllerType type;
        const char* handler;  // null: none
    };
    // The first row pairs the Oculus runtime with a Vive model to show that the runtime wins. The
    // last has neither runtime and expects no handler.
    const Case cases[] = {
        {true, false, Types::HtcVive, "OculusTouchControllerHandler"},
        {false, true, Types::Unknown, "GenericVrControllerHandler"},
        {false, true, Types::HtcViveCosmos, "GenericVrControllerHandler"},
        {false, true, Types::OculusTouch, "OculusTouchControllerHandler"},
        {false, true, Types::HtcVive, "HtcViveControllerHandler"},
        {false, true, Types::ValveIndex, "ValveIndexControllerHandler"},
        {false, true, Types::HpReverbG2, "HpReverbG2ControllerHandler"},
        {false, true, Types::MicrosoftMotionControlller, "MicrosoftMotionControllerHandler"},
        {false, false, Types::OculusTouch, nullptr},
    };
    // Init is not called, as CreateVrControllerHandler needs only the published state and no
    // player.
    VrControllerHandlerCreationService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(Types::Name(c.type));
        // Replaces the previous row's state; the runtime flags are read from there, while the
        // model comes from the argument below.
        Publish(c.oculusXr, c.openXr, c.type);
        auto handler = service.CreateVrControllerHandler(c.type);
        if (c.handler == nullptr) {
            EXPECT_EQ(handler, nullptr);
        } else {
            ASSERT_NE(handler, nullptr);
            EXPECT_STREQ(handler->ClassName(), c.handler);
        }
    }
    // Comparing the whole list also proves that the eight rows with a handler logged no error.
    EXPECT_EQ(log.Errors(),
              std::vector<std::string>{"No controller handler designated for device type: OculusTouch"});

    Publish(false, true, Types::NotApplicable);
    EXPECT_THROW((void)service.CreateVrControllerHandler(Types::NotApplicable),
                 Smeltry::ArgumentOutOfRangeException);
}

TEST_F(VrControllerHandlerCreationServiceTest, WaitsForThePlatformAndCreatesNothingWithoutXr) {
    InputConsumer* consumer = MakeConsumer({MapwrightConsts::Categories::GAMEPLAY});
    // The mapping is running, so the player creates its service in these frames, but that service
    // still waits for a platform.
    RunFrames(3);
    auto* service = consumer->Player()->CreationService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->Handler(), nullptr);

    Publish(false, true, Types::ValveIndex);
    RunFrames(1);
    ASSERT_NE(service->Handler(), nullptr);
    EXPECT_TRUE(log.Contains("Created: ValveIndexControllerHandler"));
    // The ten axes are the eight shared ones plus two touchpad axes, as declared in
    // MapwrightConsts.
    EXPECT_TRUE(
        log.Contains("CustomController setup: OpenXr_ValveIndexController (source id 3, type "
                     "71ce6720-a464-49b4-830b-27b2c93ac9da, 10 axes, 6 buttons)"));
}

TEST_F(VrControllerHandlerCreationServiceTest, NoHandlerWhenTheHeadsetIsNotXr) {
    // Only isVr is false. With the OpenXR flag and a known model set, a handler would be made if
    // that flag were not checked first.
    VrControllerHandlerCreationService::PublishPlatform(
        XrPlatformState{false, false, true, Types::OculusTouch});
    InputConsumer* consumer = MakeConsumer({MapwrightConsts::Categories::GAMEPLAY});
    RunFrames(2);
    EXPECT_EQ(consumer->Player()->CreationService()->Handler(), nullptr);
    EXPECT_EQ(consumer->Player()->VibrationController(), nullptr);
}

TEST_F(VrControllerHandlerCreationServiceTest, AServiceGoneBeforeThePlatformIsPublishedIsNeverResumed) {
    // This player starts a service of its own, which stays alive and must still produce its
    // handler after publication.
    InputPlayer player(0);
    RunFrames(1);
    auto service = std::make_unique<VrControllerHandlerCreationService>();
    service->Init(player);
    RunFrames(1);
    service.reset();
    Publish(false, true, Types::ValveIndex);
    RunFrames(2);  // its wait would resume now, into the freed service
    const auto logs = log.Messages(Smeltry::LogType::Log);
    // Exactly one message is expected: two would mean the destroyed service had resumed, and none
    // that the player's own service had not run.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Created: ValveIndexControllerHandler"), 1)
        << "only the player's own service made a handler";
}

}  // namespace
}  // namespace Grimhollow::Core::Input
