/*
 * Loads the example pointer menu from content and drives it by feeding trigger values to the right
 * hand's device. The fixture resets the platform and save records, announces the controllers,
 * loads the scene, lets it run for two frames and attaches a click counter to the menu button. The
 * test first checks what pointing alone has done, then presses and releases the trigger and checks
 * the click, its haptic pulse and the log lines.
 */
#include "core/vr/vr_interactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/wise_ids.h"
#include "core/input/input_test_support.h"
#include "core/platform/platform_utility.h"
#include "core/save/save_game_data.h"
#include "core/startup/entry_points.h"
#include "core/ui/grimhollow_menu_button.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/xr/input_device.h"
#include "engine/xr/xr_device_layer.h"

namespace Grimhollow::Core::VR::Rig {
namespace {

// The bundled example menu: a rig with both pointing hands, the pointer's event system and one
// menu button, all built from content, driven by the right controller's trigger.
class VrInteractorTest : public Input::Testing::InputFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = InputFixture::MakeSettings();
        // Replaces whatever startup banks the base settings named, so the audio engine starts with
        // this one list.
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        InputFixture::SetUp();
        // Both records are static and outlive a test. A dominant hand left behind by another test
        // would change which hand points here, so they are reset before and after.
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Publish(false, true, Input::ControllerTypes::OculusTouch);
        AutoStarter::SetIsGameRunningStandalone(false);  // the scene's starter would boot the core scene
        ASSERT_TRUE(Smeltry::SceneManager::LoadScene("Game/Scenes/Examples/PointerMenu").IsValid());
        RunFrames(2);
        button = Smeltry::FindObjectOfType<UI::GrimhollowMenuButton>();
        ASSERT_NE(button, nullptr);
        clicked = button->onClick.Add([this] { ++clicks; });
    }
    void TearDown() override {
        InputFixture::TearDown();
        Platform::PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
    }
    // Feeds one trigger value and runs a frame so that it is read. A click takes two calls, 1 and
    // then 0, because press and release have to be seen on different frames.
    void Trigger(float value) {
        Smeltry::XRDeviceLayer::Feed().SetFeature(Smeltry::XRNode::RightHand,
                                                  Smeltry::CommonUsages::trigger.name, value);
        RunFrames(1);
    }

    UI::GrimhollowMenuButton* button = nullptr;
    int clicks = 0;
    Smeltry::Subscription clicked;
};

TEST_F(VrInteractorTest, TheDominantHandPointsAtTheMenuAndClicksItsButton) {
    ASSERT_NE(VrInteractor::MainInteractor(), nullptr);
    EXPECT_EQ(VrInteractor::MainInteractor()->GetTrellin()->Name(), "RightHand") << "right-handed by default";
    const Smeltry::Text* label = Smeltry::FindObjectOfType<Smeltry::Text>();
    ASSERT_NE(label, nullptr);
    // No input has been fed yet: the two frames in SetUp are enough for the pointer to reach the
    // button and light it up.
    EXPECT_EQ(label->color(), Smeltry::Color(1.0f, 0.8f, 0.2f, 1.0f)) << "pointed at, the button lights up";
    bool highlightPlayed = false;
    for (const auto& e : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
        highlightPlayed |= e.id == WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT;
    EXPECT_TRUE(highlightPlayed);

    // Drops pulses sent while the pointer settled, so the last one checked below stems from the
    // press and release.
    Smeltry::InputDevices::ClearSentHaptics();
    Trigger(1.0f);
    Trigger(0.0f);
    EXPECT_EQ(clicks, 1);
    ASSERT_FALSE(Smeltry::InputDevices::SentHaptics().empty());
    EXPECT_EQ(Smeltry::InputDevices::SentHaptics().back().node, Smeltry::XRNode::RightHand);
    EXPECT_FLOAT_EQ(Smeltry::InputDevices::SentHaptics().back().amplitude, 0.5f) << "the click buzz";
    // The example says in the log what the pointer does, in order.
    const std::vector<std::string> said = log.Messages(Smeltry::LogType::Log);
    std::vector<std::string> pointer;
    // A position of 0 makes rfind match at the start of the line alone. Other log lines drop out
    // while the order stays, so a repeated or swapped step fails the comparison.
    for (const std::string& line : said) {
        if (line.rfind("Pointer: ", 0) == 0) pointer.push_back(line);
    }
    EXPECT_EQ(pointer, (std::vector<std::string>{"Pointer: Play is pointed at", "Pointer: Play is pressed",
                                                 "Pointer: Play is released", "Pointer: Play is clicked"}));
}

}  // namespace
}  // namespace Grimhollow::Core::VR::Rig
