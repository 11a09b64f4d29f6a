/*
 * Sends three switches through the component, one of them with a zero group, and reads the result
 * from the audio engine and the log. It also contrasts the component with WiseSwitch::SetValue,
 * which stays silent for the same zero group.
 */
#include "foundation/audio/set_wise_switches_on_trellin.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::AudioCall;
using Smeltry::AudioEngine;

class SetWiseSwitchesOnTrellinTest : public Smeltry::Testing::ContentRootFixture {};

TEST_F(SetWiseSwitchesOnTrellinTest, SendsEverySwitchAsAuthoredEvenWithAZeroGroup) {
    Write("Audio/Test.json",
          R"({"switchGroups": [{"id": 200, "name": "Room", "switches": [{"id": 201, "name": "Stone"}]},
                               {"id": 300, "name": "Voice", "switches": [{"id": 301, "name": "Low"}]}]})");
    ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
    auto* host = Smeltry::Trellin::Create("Crate");
    // Held inactive so the list is filled before Start reads it.
    host->SetActive(false);
    auto* setter = host->AddComponent<SetWiseSwitchesOnTrellin>();
    VellumDropdowns::WiseSwitch unset;
    unset.wiseSwitchPair = {0, 201};
    VellumDropdowns::WiseSwitch room;
    room.wiseSwitchPair = {200, 201};
    VellumDropdowns::WiseSwitch voice;
    voice.wiseSwitchPair = {300, 301};
    // The zero-group entry stands in the middle, so the voice switch after it shows that the loop
    // carries on.
    setter->wiseSwitches = {room, unset, voice};

    // Checked before activation, while the log is still free of the component's own warning.
    unset.SetValue(host);
    EXPECT_TRUE(log.Warnings().empty()) << "the wrapper alone does not send a zero group";

    host->SetActive(true);
    // One frame gives Start the chance to run.
    RunFrames(1);
    EXPECT_EQ(AudioEngine::CurrentSwitch(200, host), 201u);
    EXPECT_EQ(AudioEngine::CurrentSwitch(300, host), 301u) << "a bad entry does not stop the rest";
    EXPECT_TRUE(log.Contains("AudioEngine: unknown switch group id 0")) << "the component sends it anyway";
}

}  // namespace
}  // namespace Grimhollow::Utils
