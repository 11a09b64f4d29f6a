/*
 * Checks the game's dialogue content in a running engine: first that the library's lines lead to
 * usable subtitle texts, then that one set line drives the panel sentence by sentence. The fixture
 * loads the library for both tests and resets shared static state so that one test does not feed
 * the next. The timed test wires panel, line player and clock by hand and must release them in
 * order, the panel first.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/config/content_library.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "engine/audio/audio_engine.h"
#include "engine/data/asset_database.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/subtitles.h"

namespace Grimhollow::Dialogue {
namespace {

// The game's own dialogue content: its lines, their sound events and their subtitle terms.
class SubtitlesContentTest : public Smeltry::Testing::EngineFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = EngineFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        // An eighth of a second is exact in binary, so frame counts convert to seconds without
        // rounding: 8 frames are 1 s.
        s.frameDelta = 0.125f;
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Save::SaveGameData::ResetInstance();
        Smeltry::LocalizationManager::Reset();
        ASSERT_TRUE(RunUntil([] { return Smeltry::AudioEngine::IsInitialized(); }, 20));
        library = dynamic_cast<Config::ContentLibrary*>(
            Smeltry::AssetDatabase::LoadAtPath("Game/Configs/ContentLibrary.asset.json"));
    }
    void TearDown() override {
        // A set line already played in the run is skipped, and one test plays such a line. The
        // call is static, so it works after that test's service is gone.
        DialogueService::RefreshSetDialogues();
        Save::SaveGameData::ResetInstance();
        Smeltry::LocalizationManager::Reset();
        EngineFixture::TearDown();
    }
    Config::ContentLibrary* library = nullptr;
};

TEST_F(SubtitlesContentTest, EveryLineHasASoundAndATimedSubtitle) {
    ASSERT_NE(library, nullptr);
    const auto lines = library->DialogueLibrary().GetAllDialogueLines();
    EXPECT_GE(lines.size(), 5u);
    for (const auto& [id, line] : lines) {
        ASSERT_NE(line, nullptr);
        // The subtitle is found through the sound: the line's event ID gives the event name, and
        // the prefix plus that name is the translation term.
        const std::string key = library->DialogueLibrary().GetSonorelIDNameByID(line->AkEvent().Value());
        const std::string text = Smeltry::LocalizationManager::GetTranslation(Subtitles::kTermPrefix + key);
        EXPECT_EQ(text.find("Missing Translation"), std::string::npos) << id << " " << key;
        // A closing tag leaves an empty last sentence, so this also demands that no line's text
        // ends in a tag.
        for (const auto& sentence : SubtitleSentence::Parse(text, key))
            EXPECT_FALSE(sentence.text.empty()) << key;
    }
    ASSERT_NE(library->GlobalGameplayDialogues(), nullptr);
    EXPECT_FALSE(library->GlobalGameplayDialogues()->Pools().empty());
    EXPECT_NE(library->GameplayDialogueConfig(), nullptr);
}

TEST_F(SubtitlesContentTest, SetLineShowsItsSentencesForTheirTimesOnceARun) {
    ASSERT_NE(library, nullptr);
    Smeltry::Trellin* headset = Smeltry::Trellin::Create("HeadsetCamera");
    Smeltry::Trellin* object = Smeltry::Trellin::Create("Subtitles", headset->GetTransform());
    auto* text = Smeltry::Trellin::Create("Text", object->GetTransform())->AddComponent<Smeltry::Text>();
    auto* panel = object->AddComponent<Subtitles>();
    panel->SetParts(text, nullptr, nullptr);
    auto service = std::make_unique<DialogueService>(library);
    auto time = std::make_unique<Gameplay::TimeService>();
    auto container = std::make_unique<Sockwell::DependencyContainer>();
    container->Add(service.get());
    container->Add(time.get());
    container->InjectTo(panel);

    // The tough zombie's introduction: "Big one coming." for 1.5 s, then "Aim for the head!".
    ASSERT_TRUE(service->TryPlaySetLine(101, headset));
    RunFrames(3);  // its 0.3 s delay
    EXPECT_EQ(text->text(), "Big one coming.");
    // Twelve frames are the full 1.5 s. The text changes one frame later, half-way through the 0.2
    // s switch fade: 0.1 s, less than one frame.
    RunFrames(12);
    EXPECT_EQ(text->text(), "Big one coming.");
    RunFrames(1);
    EXPECT_EQ(text->text(), "Aim for the head!");
    RunFrames(40);
    EXPECT_FALSE(object->ActiveSelf()) << "hidden once the line has ended";
    EXPECT_FALSE(service->TryPlaySetLine(101, headset)) << "a replay in the same run skips it";

    // The panel belongs to the scene and outlives these locals, so it lets go while the line
    // player and the clock still exist.
    panel->HandleDependenciesDestroyed();
    container.reset();
    time->HandleDependenciesDestroyed();
}

}  // namespace
}  // namespace Grimhollow::Dialogue
