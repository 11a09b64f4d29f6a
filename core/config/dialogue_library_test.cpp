/*
 * Tests how the dialogue library finds lines by id and turns audio event ids into subtitle keys.
 * Lines come from two written configs that share an id, while event names come from audio banks
 * loaded separately. The library has to keep working through a repeated line id, and has to notice
 * a bank that arrives after it was loaded.
 */
#include <gtest/gtest.h>

#include "core/config/config_test_support.h"
#include "core/config/content_library.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"

namespace Grimhollow::Config {
namespace {

class DialogueLibraryTest : public Testing::ConfigFixture {
  protected:
    // Id 7 appears in both configs on purpose. The order of the two paths matters, as the config
    // listed first wins.
    ContentLibrary* LoadLibrary() {
        Write("Game/Dialogue/First.asset.json",
              R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
            {"id": 7, "subtitlesLine": "first"}, {"id": 8, "subtitlesLine": "other"}]}})");
        Write("Game/Dialogue/Second.asset.json",
              R"({"type": "DialogueLinesConfig", "fields": {"dialogueLines": [
            {"id": 7, "subtitlesLine": "second"}]}})");
        return Load<ContentLibrary>("Game/Configs/Library.asset.json",
                                    R"({"type": "ContentLibrary", "fields": {
            "dialogueLibrary": {"dialogueLinesConfigs": [{"path": "Game/Dialogue/First.asset.json"},
                                                         {"path": "Game/Dialogue/Second.asset.json"}]}}})");
    }
};

TEST_F(DialogueLibraryTest, DuplicateLineIdLogsAndKeepsTheFirst) {
    ContentLibrary* library = LoadLibrary();
    ASSERT_NE(library, nullptr) << "a duplicate id no longer fails the load";
    const DialogueLibrary& lines = library->DialogueLibrary();
    EXPECT_EQ(lines.GetDialogueFromId(7).SubtitlesLine(), "first");
    // Three lines are authored, but the second 7 is dropped, which leaves ids 7 and 8.
    EXPECT_EQ(lines.GetAllDialogueLines().size(), 2u);
    ASSERT_EQ(log.Warnings().size(), 1u);
    // The warning names the config that brought the repeat, not the one whose line was kept.
    EXPECT_EQ(log.Warnings()[0], "Duplicate DialogueLine ID detected: 7 from DialogueLinesconfig : Second");
    EXPECT_THROW(lines.GetDialogueFromId(9), Smeltry::KeyNotFoundException);
}

TEST_F(DialogueLibraryTest, SubtitleKeyIsTheEventNameLowerCasedWithThreeRewrites) {
    Write("Audio/Lines.json", R"({"events": [
        {"id": 1, "name": "PLAY_PLAY_DIA_VESKARA_01", "duration": 1},
        {"id": 2, "name": "Play_Dia_Gh100_Intro", "duration": 1},
        {"id": 3, "name": "PLAY_DIA_CUT_BOSS_02", "duration": 1},
        {"id": 4, "name": "PLAY_PLAY_DIA_CUT_BOSS_03", "duration": 1},
        {"id": 5, "name": "play_dia_play_play_x", "duration": 1}]})");
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank("Audio/Lines.json"));
    ContentLibrary* library = LoadLibrary();
    ASSERT_NE(library, nullptr);
    struct Case {
        std::uint32_t eventId;
        const char* key;
    };
    // Case 1 shows a doubled play_ reduced to one, case 2 gh100 put back in capitals, and case 3
    // play_ removed before dia_cut. Case 4 needs the doubling reduced first: play_play_dia_cut
    // becomes play_dia_cut, then dia_cut. In the other order one play_ would remain. Case 5 shows
    // that doubling is reduced inside a name too, not just at its start.
    for (const Case& c :
         {Case{1, "play_dia_veskara_01"}, Case{2, "play_dia_GH100_intro"}, Case{3, "dia_cut_boss_02"},
          Case{4, "dia_cut_boss_03"}, Case{5, "play_dia_play_x"}}) {
        EXPECT_EQ(library->DialogueLibrary().GetSonorelIDNameByID(c.eventId), c.key) << c.eventId;
    }
    EXPECT_THROW(library->DialogueLibrary().GetSonorelIDNameByID(99), Smeltry::KeyNotFoundException);
}

TEST_F(DialogueLibraryTest, EventNamesAreReadAgainWhenTheBanksChange) {
    ContentLibrary* library = LoadLibrary();
    ASSERT_NE(library, nullptr);
    // Asking before the bank is loaded is part of the test: the failed lookup must not leave the
    // library with a stale set of names.
    EXPECT_THROW(library->DialogueLibrary().GetSonorelIDNameByID(1), Smeltry::KeyNotFoundException);
    Write("Audio/Late.json", R"({"events": [{"id": 1, "name": "PLAY_DIA_LATE", "duration": 1}]})");
    ASSERT_TRUE(Smeltry::AudioEngine::LoadBank("Audio/Late.json"));
    // The same library object now answers, without a reload.
    EXPECT_EQ(library->DialogueLibrary().GetSonorelIDNameByID(1), "play_dia_late");
}

}  // namespace
}  // namespace Grimhollow::Config
