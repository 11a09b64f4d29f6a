/*
 * Pins down the behaviour of the small helpers: translation lookup, time texts, resource paths,
 * quality tiers, the serialisable dictionary and JSON arrays. The localisation and dictionary
 * tests run on fixtures that prepare content files or type registrations first; the others call
 * static functions directly. The localisation manager and the quality level are shared by the
 * whole process, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/json_utility.h"
#include "engine/localization/localization_manager.h"
#include "engine/render/quality_settings.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/game_utils/json_helper.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/path_utils.h"
#include "foundation/game_utils/quality_utils.h"
#include "foundation/game_utils/serializable_dictionary.h"
#include "foundation/game_utils/time_format_tool.h"

namespace Grimhollow::Utils {
namespace {

// Gives each test two small term files. They differ in languages on purpose: Arabic exists only in
// Menus and French only in Dialogue, which the missing-text and language-list tests depend on.
class LocalizationUtilsTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        // Clears what an earlier test may have left in the manager before this test's files are
        // written.
        Smeltry::LocalizationManager::Reset();
        // The last row exercises CSV quoting: a quoted field may hold commas, and a doubled quote
        // stands for one, so the term reads Menus/Say "hi", then go. Its Arabic column is empty.
        Write("Localization/Menus.csv",
              "Term,English,Arabic\n"
              "Menus/Mission Complete,Mission <b>Complete</b>,\"اكتمل 12\"\n"
              "\"Menus/Say \"\"hi\"\", then go\",\"Hi, then go\",\n");
        Write("Localization/Dialogue.csv", "Term,English,French\nDialogueLines/L1,Run!,Cours !\n");
    }
    void TearDown() override {
        // Runs before the base teardown, the reverse of the order in SetUp.
        Smeltry::LocalizationManager::Reset();
        ContentRootFixture::TearDown();
    }
};

TEST_F(LocalizationUtilsTest, TranslatesAndStripsTagsOnRequest) {
    EXPECT_EQ(LocalizationUtils::GetTranslation("Menus/Mission Complete"), "Mission <b>Complete</b>");
    EXPECT_EQ(LocalizationUtils::GetTranslation("Menus/Mission Complete", true), "Mission Complete");
    EXPECT_EQ(LocalizationUtils::GetTranslation("Menus/Say \"hi\", then go"), "Hi, then go");
    // The explicit std::string matters: a bare literal converts to bool more readily than to
    // std::string, and the call above passes a bool in this position.
    EXPECT_EQ(LocalizationUtils::GetTranslation("DialogueLines/L1", std::string("French")), "Cours !");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LocalizationUtilsTest, AnUnknownTermIsLoggedAndComesBackAsTheFacilityGaveIt) {
    // The term itself contains a tag, so finding "<b>" in the result proves that the strip flag
    // was not applied to the fallback text.
    const std::string missing = LocalizationUtils::GetTranslation("Menus/<b>Nope</b>", true);
    EXPECT_NE(missing.find("Missing Translation"), std::string::npos);
    EXPECT_NE(missing.find("<b>"), std::string::npos) << "the missing-translation text is not stripped";
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"Failed to get translation for: Menus/<b>Nope</b>"}));
    // Drops the error checked above so that the count below covers the next call alone.
    log.Clear();
    // The term exists, but its file has no French column; a known term without text in the
    // requested language is logged as well.
    LocalizationUtils::GetTranslation("Menus/Mission Complete", std::string("French"));
    EXPECT_EQ(log.Errors().size(), 1u) << "no French text for that term";
}

TEST_F(LocalizationUtilsTest, RightToLeftTextIsReversedWithItsNumbersKept) {
    Smeltry::LocalizationManager::SetCurrentLanguage("Arabic");
    // The letters come out in reverse order and the number moves to the front, yet its digits
    // still read 12 and not 21.
    EXPECT_EQ(LocalizationUtils::GetTranslation("Menus/Mission Complete"), "12 لمتكا");
}

TEST_F(LocalizationUtilsTest, AllLanguagesOfAllSourcesInOrder) {
    // Duplicates are kept: English is listed once per file. Dialogue's languages come before those
    // of Menus although Menus was written first.
    EXPECT_EQ(LocalizationUtils::GetAllLanguages(),
              (std::vector<std::string>{"English", "French", "English", "Arabic"}));
}

TEST(TimeFormatToolTest, FormatsMinutesSecondsAndMilliseconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The less obvious rows: 6000 s is exactly 100 minutes and wraps to 00, 59.9999 is cut to
    // 59.999 and does not roll over to a minute, and zero and negative times share the text with a
    // single minute digit.
    const Case cases[] = {{0.0f, "0:00.000"},    {-3.0f, "0:00.000"},    {65.25f, "01:05.250"},
                          {0.5f, "00:00.500"},   {6000.0f, "00:00.000"}, {59.9999f, "00:59.999"},
                          {3599.5f, "59:59.500"}};
    for (const Case& c : cases) EXPECT_EQ(TimeFormatTool::FormatTime(c.seconds), c.text) << c.seconds;
    // 65250 / 1000 is 65.25, which a float holds exactly, so no rounding enters the expected text.
    EXPECT_EQ(TimeFormatTool::FormatTimeFromMilliseconds(65250), "01:05.250");
    EXPECT_EQ(BakedStrings::OneThousandNumberStrings()[7], "7");
    EXPECT_EQ(BakedStrings::Format000Strings()[7], "007");
}

TEST(PathUtilsTest, ResourceNamesFromPaths) {
    struct Case {
        const char* path;
        bool found;
        const char* result;
    };
    // Covers a path that starts with the Resources folder, a file name with two dots (only the
    // last extension goes), a path without that folder, and a dot in a folder name, which must not
    // be taken for an extension.
    const Case cases[] = {
        {"Assets/Game/Resources/Materials/Skin.mat", true, "Materials/Skin"},
        {"Resources/Rig.template.json", true, "Rig.template"},
        {"Assets/Game/Materials/Skin.mat", false, ""},
        {"Assets/Resources/Skins.v2/Plain", true, "Skins.v2/Plain"},
    };
    for (const Case& c : cases) {
        // Starts out non-empty so that the failing row proves the output is cleared, not merely
        // left alone.
        std::string result = "stale";
        EXPECT_EQ(PathUtils::ToLoadableResourcePath(c.path, result), c.found) << c.path;
        EXPECT_EQ(result, c.result) << c.path;
    }
}

TEST(QualityUtilsTest, TiersFollowTheEngineQualityIndex) {
    using Levels = QualityConfig::Levels;
    EXPECT_EQ(QualityUtils::GetIndex(Levels::Quest2), 1);
    // The combined value is 5, which equals no single tier, so the search finds nothing.
    EXPECT_EQ(QualityUtils::GetIndex(Levels::Quest | Levels::PC), -1);
    Smeltry::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualityUtils::GetActiveQualityLevel(), Levels::Quest);
    // Quest is 1 and the mask is 6; they share no bit. With PC, which is 4, the same mask matches
    // below.
    EXPECT_FALSE(QualityUtils::HasActiveQualityLevelSet(Levels::Quest2 | Levels::PC));
    Smeltry::QualitySettings::SetQualityLevel(2);
    EXPECT_EQ(QualityUtils::GetActiveQualityLevel(), Levels::PC);
    EXPECT_TRUE(QualityUtils::HasActiveQualityLevelSet(Levels::Quest2 | Levels::PC));
    // The level is engine-wide, so it is set to 0 again for whatever runs next.
    Smeltry::QualitySettings::SetQualityLevel(0);
}

// A record with the dictionary as a field, because the conversion to lists happens when a
// containing record is written or read.
struct Tally {
    SerializableDictionary<std::string, int> counts;
    static void Describe(Smeltry::TypeBuilder<Tally>& t) { t.Field("counts", &Tally::counts); }
};

class SerializableDictionaryTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The dictionary type is registered in its own right, besides the record that contains it.
        Smeltry::TypeRegistry::Instance().Register<SerializableDictionary<std::string, int>>();
        Smeltry::TypeRegistry::Instance().Register<Tally>();
    }
};

TEST_F(SerializableDictionaryTest, SurvivesAWriteAndARead) {
    Tally tally;
    tally.counts["kills"] = 12;
    tally.counts["deaths"] = 1;
    const std::string text = Smeltry::JsonUtility::ToJson(tally);
    // The keys come out sorted, not in insertion order, because the dictionary is a std::map; each
    // value keeps the position of its key.
    EXPECT_EQ(text, R"({"counts":{"keys":["deaths","kills"],"values":[1,12]}})");
    const Tally read = Smeltry::JsonUtility::FromJson<Tally>(text);
    EXPECT_EQ(read.counts.at("kills"), 12);
    EXPECT_EQ(read.counts.size(), 2u);
}

TEST_F(SerializableDictionaryTest, MismatchedListsAndRepeatedKeysFailTheRead) {
    // Caught by hand because the message is compared too; ADD_FAILURE reports the case where
    // nothing was thrown.
    try {
        (void)Smeltry::JsonUtility::FromJson<Tally>(R"({"counts":{"keys":["a","b","c"],"values":[1,2]}})");
        ADD_FAILURE() << "accepted";
    } catch (const Smeltry::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "there are 3 keys and 2 values after deserialization. Make sure that both key and value "
                  "types are "
                  "serializable.");
    }
    // The lists have equal length here, so the size check passes and the second "a" fails on
    // insertion, with the more specific exception type.
    EXPECT_THROW(
        (void)Smeltry::JsonUtility::FromJson<Tally>(R"({"counts":{"keys":["a","a"],"values":[1,2]}})"),
        Smeltry::ArgumentException);
}

TEST(JsonHelperTest, ArraysTravelAsItems) {
    Smeltry::Testing::LogCapture quiet;
    const std::vector<std::string> missions{"gh-1", "gh-2"};
    const std::string text = JsonHelper::ToJson(missions);
    // The array is wrapped in an object under "Items", and FromJson expects that same wrapper.
    EXPECT_EQ(text, R"({"Items":["gh-1","gh-2"]})");
    EXPECT_EQ(JsonHelper::FromJson<std::string>(text), missions);
    EXPECT_EQ(JsonHelper::ToJson(std::vector<int>{1}, true), "{\n    \"Items\": [1]\n}");
}

}  // namespace
}  // namespace Grimhollow::Utils
