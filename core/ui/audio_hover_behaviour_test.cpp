/*
 * Aims a test pointer at a UI image and reads the sound engine's record to see what hovering
 * posts. One test goes through entering, staying, leaving and entering again, so each count builds
 * on the one before.
 */
#include "core/ui/audio_hover_behaviour.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/ui_rig.h"

namespace Grimhollow::Core::UI {
namespace {

using Smeltry::AudioCall;
using Smeltry::AudioEngine;

constexpr std::uint32_t kPlayUiClick = 2309186220u;

// On the bundled sound bank, which must declare the default highlight under its name.
class AudioHoverBehaviourTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The bank is loaded only if the engine has not done so already. Clearing the record
        // afterwards lets the counts start from zero.
        if (!AudioEngine::IsBankLoaded("Audio/SampleBank.json")) {
            ASSERT_TRUE(AudioEngine::LoadBank("Audio/SampleBank.json"));
        }
        AudioEngine::ClearRecord();
    }

    static std::vector<Smeltry::AudioRecordEntry> Posted() {
        return AudioEngine::Recorded(AudioCall::Posted);
    }
};

TEST_F(AudioHoverBehaviourTest, PointingAtTheElementPlaysTheHighlightOnItsObject) {
    Smeltry::Testing::UiRig rig;
    Smeltry::Canvas* canvas = rig.MakeCanvas("Menu", 5.0f);
    Smeltry::Trellin* element =
        Smeltry::Testing::UiRig::MakeImage("Button", canvas->GetTransform())->GetTrellin();
    auto* behaviour = element->AddComponent<AudioHoverBehaviour>();
    EXPECT_EQ(behaviour->highlightAkEvent.Value(), AudioEngine::EventId("PLAY_SFX_UI_HIGHLIGHT"));

    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(3);
    ASSERT_EQ(Posted().size(), 1u) << "once per entry, not per frame";
    EXPECT_EQ(Posted()[0].id, AudioHoverBehaviour::PLAY_SFX_UI_HIGHLIGHT);
    EXPECT_EQ(Posted()[0].objectId, element->GetInstanceID());

    // Ten units up is off the element. The pointer has to leave, or aiming back would not be a new
    // entry.
    rig.AimAt({0.0f, 10.0f, 5.0f});
    RunFrames(1);
    EXPECT_EQ(Posted().size(), 1u) << "leaving is silent";

    // The field is read at the moment of entry, so an event assigned later replaces the default
    // highlight.
    behaviour->highlightAkEvent = kPlayUiClick;
    rig.AimAt({0.0f, 0.0f, 5.0f});
    RunFrames(1);
    ASSERT_EQ(Posted().size(), 2u);
    EXPECT_EQ(Posted()[1].id, kPlayUiClick);
}

}  // namespace
}  // namespace Grimhollow::Core::UI
