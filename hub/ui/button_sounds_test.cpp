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
        ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 72));
        Smeltry::AudioEngine::ClearRecord();
    }
    static std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
            if (entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        return ids;
    }
};

TEST_F(ButtonLockedSoundTest, APressRejectsAudiblyOnlyWhileTheSoundIsEnabled) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("LockedTile");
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
    for (const Case& c :
         {Case{"enabled", true, {WiseIds::EVENTS::PLAY_SFX_UI_REJECT}}, Case{"disabled", false, {}},
          Case{"enabled again", true, {WiseIds::EVENTS::PLAY_SFX_UI_REJECT}}}) {
        SCOPED_TRACE(c.name);
        sound->SetEnabled(c.enabled);
        Smeltry::AudioEngine::ClearRecord();
        button->onClick.Invoke();
        EXPECT_EQ(PostedOn(object), c.heard);
    }
}

class ButtonHighlightSoundTest : public ButtonLockedSoundTest {};

TEST_F(ButtonHighlightSoundTest, TheUiPointerEnteringPostsTheEventOnTheButton) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Tile");
    auto* sound = object->AddComponent<ButtonHighlightSound>();
    sound->highlightAkEvent = WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT;
    Smeltry::PointerEventData data(nullptr);
    ASSERT_TRUE(Smeltry::ExecuteEvents::Execute<Smeltry::IPointerEnterHandler>(
        object, data, &Smeltry::ExecuteEvents::PointerEnter));
    EXPECT_EQ(PostedOn(object), std::vector<std::uint32_t>{WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT});
}

}  // namespace
}  // namespace Grimhollow::Hub::UI
