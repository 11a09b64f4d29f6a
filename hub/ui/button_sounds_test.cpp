/*
 * Checks the button sounds by triggering clicks or a pointer event and reading back what the audio
 * engine recorded. The first fixture loads a bank, waits for audio to be ready and clears the
 * record; the other two build on it. Recorded calls are filtered by the object's instance id, so
 * sounds on other objects do not count. The click components are wired while their object is
 * inactive, because they subscribe when they become enabled.
 */
#include "hub/ui/button_sounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/button.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/pointer_event_data.h"

namespace Grimhollow::Hub::UI {
namespace {

class ButtonLockedSoundTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without working audio.
        ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 72));
        Smeltry::AudioEngine::ClearRecord();
    }
    static std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) {
        std::vector<std::uint32_t> ids;
        // Order and repeats are kept, so a sound posted twice gives two ids and fails a comparison
        // with one.
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            if (entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        return ids;
    }
};

TEST_F(ButtonLockedSoundTest, APressRejectsAudiblyOnlyWhileTheSoundIsEnabled) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("LockedTile");
    // Were the object active, OnEnable could run as the component is added, find a null button and
    // never subscribe.
    object->SetActive(false);
    auto* button = object->AddComponent<Smeltry::Button>();
    auto* sound = object->AddComponent<ButtonLockedSound>();
    sound->button = button;
    object->SetActive(true);

    struct Case {
        const char* name;
        bool enabled;
        std::vector<std::uint32_t> heard;
    };
    // All three cases use one component. The last expects exactly one reject, so it fails both
    // when enabling again does not subscribe and when an old listener was left behind and two are
    // posted.
    for (const Case& c :
         {Case{"enabled", true, {WiseIds::EVENTS::PLAY_SFX_UI_REJECT}}, Case{"disabled", false, {}},
          Case{"enabled again", true, {WiseIds::EVENTS::PLAY_SFX_UI_REJECT}}}) {
        SCOPED_TRACE(c.name);
        sound->SetEnabled(c.enabled);
        // Without this, the reject from the first case would still be in the record during the
        // disabled one.
        Smeltry::AudioEngine::ClearRecord();
        button->onClick.Invoke();
        EXPECT_EQ(PostedOn(object), c.heard);
    }
}

// Adds nothing to the setup; it only gives these tests a suite name of their own.
class ButtonHighlightSoundTest : public ButtonLockedSoundTest {};

TEST_F(ButtonHighlightSoundTest, TheUiPointerEnteringPostsTheEventOnTheButton) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Tile");
    auto* sound = object->AddComponent<ButtonHighlightSound>();
    sound->highlightAkEvent = WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT;
    Smeltry::PointerEventData data(nullptr);
    // Dispatching through the event system instead of calling OnPointerEnter also checks that the
    // component is found by its handler interface.
    ASSERT_TRUE(Smeltry::ExecuteEvents::Execute<Smeltry::IPointerEnterHandler>(
        object, data, &Smeltry::ExecuteEvents::PointerEnter));
    EXPECT_EQ(PostedOn(object), std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT});
}

// The hub's bank beside the core one, as in the hub.
class ButtonConfirmCancelSoundTest : public ButtonLockedSoundTest {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = ButtonLockedSoundTest::MakeSettings();
        // Appended to the inherited list, so the sample bank stays loaded too.
        s.audio.startupBanks.push_back("Audio/Hub.json");
        return s;
    }
};

TEST_F(ButtonConfirmCancelSoundTest, APressConfirmsWithThePlainVariantOrGoesBackWhileEnabled) {
    struct Case {
        const char* name;
        bool isConfirm;
        bool enabled;
        std::vector<std::uint32_t> heard;
        std::vector<std::uint32_t> switched;
    };
    // The disabled case keeps isConfirm true, so an empty switch list there shows that the confirm
    // branch never ran, not that cancel was chosen.
    for (const Case& c : {Case{"confirm",
                               true,
                               true,
                               {WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM},
                               {WiseIds::SWITCHES::WEAPON_SOUND::SWITCH::NULL_VALUE}},
                          Case{"cancel", false, true, {WiseIds::EVENTS::PLAY_SFX_UI_BACK_MENU}, {}},
                          Case{"disabled", true, false, {}, {}}}) {
        SCOPED_TRACE(c.name);
        Smeltry::Trellin* object = Smeltry::Trellin::Create(c.name);
        object->SetActive(false);
        auto* button = object->AddComponent<Smeltry::Button>();
        auto* sound = object->AddComponent<ButtonConfirmCancelSound>();
        sound->button = button;
        sound->isConfirm = c.isConfirm;
        object->SetActive(true);
        // The object was activated first, so the disabled case has to remove a listener that was
        // already added.
        sound->SetEnabled(c.enabled);
        Smeltry::AudioEngine::ClearRecord();
        button->onClick.Invoke();
        EXPECT_EQ(PostedOn(object), c.heard);
        std::vector<std::uint32_t> switched;
        // PostedOn returns only ids; here the id is the switch group and the chosen switch is in
        // value, so both are checked.
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::SwitchSet)) {
            if (entry.objectId != object->GetInstanceID()) continue;
            EXPECT_EQ(entry.id, WiseIds::SWITCHES::WEAPON_SOUND::GROUP);
            switched.push_back(entry.value);
        }
        EXPECT_EQ(switched, c.switched);
    }
}

}  // namespace
}  // namespace Grimhollow::Hub::UI
