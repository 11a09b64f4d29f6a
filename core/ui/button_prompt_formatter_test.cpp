/*
 * Builds a ButtonPromptFormatter on small made-up content and checks the text it leaves in its
 * label. The fixture writes a localisation table, a prompt set and a library, then loads a core
 * scene that leads to them and registers a device service, while the platform layer stays down
 * until a test raises it. The tests pick a dominant hand, start a formatter through Make or a
 * scene of their own, run frames and compare the label with sprite tags. Hand, language and
 * platform state are process-wide, so the fixture resets them around the tests.
 */
#include "core/ui/button_prompt_formatter.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/register_types.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/localization/localization_manager.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "engine/ui/text.h"
#include "foundation/register_types.h"

namespace Grimhollow::Core::UI {
namespace {

using Config::ButtonPromptType;
using Platform::HandType;
using Platform::PlatformUtility;

// These tags must name the sprites in the Touch set written by SetUp: the right hand's Confirm is
// touch_a, so the label holds that name inside a sprite tag.
const char* const kConfirmRight = "<sprite name=\"touch_a\"/>";
const char* const kConfirmLeft = "<sprite name=\"touch_x\"/>";
const char* const kCancelLeft = "<sprite name=\"touch_y\"/>";

// A Touch prompt set in the run's content library (reached through a core scene of the test's
// own), the resting controllers, and the platform layer not yet initialised.
class ButtonPromptFormatterTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    // The resets clear what an earlier test may have left, and the types are registered and the
    // files written before LoadScene needs them.
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Smeltry::LocalizationManager::Reset();
        // The terms carry the Menus/ prefix, while the localised test gives only PressToStart as
        // its template.
        Write("Localization/Menus.csv",
              "Term,English,French\n"
              "Menus/PressToStart,Press {0} to start,Appuyez sur {0}\n");
        // An unknown controller reads the Touch set too. The cancel prompt has no glyph for
        // the right hand.
        Write("Game/Configs/Prompts/Touch.asset.json", R"({"type": "ButtonPromptCollection", "fields": {
          "controllerTypes": [1],
          "buttonPrompts": [
            {"type": "Confirm", "leftHandSprite": {"name": "touch_x"}, "rightHandSprite": {"name": "touch_a"}},
            {"type": "Cancel", "leftHandSprite": {"name": "touch_y"}}
          ]}})");
        Write("Game/Configs/Library.asset.json", R"({"type": "ContentLibrary", "fields": {
          "iconLibrary": {"buttonPrompts": [{"path": "Game/Configs/Prompts/Touch.asset.json"}]}}})");
        Write("Game/Scenes/TestCore.smeltry", R"({"objects": [{"name": "Core", "components": [
          {"type": "CoreScene", "fields": {"contentLibrary": {"path": "Game/Configs/Library.asset.json"}}}]}]})");
        Smeltry::SceneManager::LoadScene("Game/Scenes/TestCore");
        // A fatal failure here keeps the test body from running, so a broken library shows up as
        // such and not as wrong glyphs.
        ASSERT_NE(CoreScene::ContentLibrary(), nullptr);
        auto* devices = Smeltry::Trellin::Create("Devices")->AddComponent<Platform::XrDeviceInfoService>();
        PlatformUtility::SetDeviceInfoService(devices);
    }
    // The statics are cleared after the base teardown, so the hand, language and platform state
    // set here do not carry over into the next test.
    void TearDown() override {
        ContentRootFixture::TearDown();
        CoreScene::Reset();
        PlatformUtility::Reset();
        Save::SaveGameData::ResetInstance();
        Smeltry::LocalizationManager::Reset();
    }

    // Configured as content would, then started.
    ButtonPromptFormatter* Make(const std::string& templateString, std::vector<ButtonPromptType> types,
                                bool localize = false) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Prompt");
        // Kept inactive while the fields are filled in, so that the formatter starts with the
        // test's values and not its defaults.
        object->SetActive(false);
        label = object->AddComponent<Smeltry::Text>();
        // A label that still reads "authored" shows that the formatter has not written to it yet.
        label->SetText("authored");
        auto* formatter = object->AddComponent<ButtonPromptFormatter>();
        formatter->templateString = templateString;
        formatter->buttonPromptTypes = std::move(types);
        formatter->localizeTemplateString = localize;
        object->SetActive(true);
        // One frame lets the formatter start. With the platform layer already up, the label is
        // written by the time Make returns.
        RunFrames(1);
        return formatter;
    }

    // The hand goes into the save's options. A test that changes it after the label is written
    // calls Refresh itself.
    static void SetDominantHand(HandType hand) {
        Save::SaveGameData::Instance()->OptionsData().SetDominantHand(hand);
    }

    // The text of the last prompt made; each Make replaces it, and it stays null in a test that
    // loads its prompt from a scene.
    Smeltry::Text* label = nullptr;
};

// The glyphs go in as the prompt types list them, and only once the platform layer is up (the
// controller model is not known before).
TEST_F(ButtonPromptFormatterTest, FillsEachPlaceholderWithItsPromptsGlyphOncePlatformIsUp) {
    SetDominantHand(HandType::Left);
    // The placeholders stand in reverse, so filling them by their place in the text would swap the
    // glyphs: {1} is Cancel, touch_y, and {0} is Confirm, touch_x.
    Make("{1} to go back, {0} to confirm", {ButtonPromptType::Confirm, ButtonPromptType::Cancel});
    // With the frame in Make that is three frames without a write, so the wait does not simply run
    // out after a frame or two.
    RunFrames(2);
    EXPECT_EQ(label->text(), "authored");

    PlatformUtility::SetIsInitialized(true);
    RunFrames(1);
    EXPECT_EQ(label->text(), std::string(kCancelLeft) + " to go back, " + kConfirmLeft + " to confirm");
}

// A prompt without a glyph for the dominant hand shows the error in brackets, where the player
// can see and report it.
TEST_F(ButtonPromptFormatterTest, AMissingGlyphForTheDominantHandShowsTheBracketedError) {
    SetDominantHand(HandType::Right);
    PlatformUtility::SetIsInitialized(true);
    ButtonPromptFormatter* formatter =
        Make("{0} / {1}", {ButtonPromptType::Confirm, ButtonPromptType::Cancel});
    EXPECT_EQ(label->text(), std::string(kConfirmRight) + " / [MISSING_BTN_PROMPT_SPRITE_Right]");

    SetDominantHand(HandType::Left);
    // The same template and types now resolve both glyphs, which shows that Refresh reads the hand
    // again.
    formatter->Refresh();
    EXPECT_EQ(label->text(), std::string(kConfirmLeft) + " / " + kCancelLeft);

    formatter->templateString = "{0}";
    // This type is not in the Touch set for either hand, so the error names the controller instead
    // of the hand.
    formatter->buttonPromptTypes = {ButtonPromptType::ReloadFrame1};
    formatter->Refresh();
    EXPECT_EQ(label->text(), "[MISSING_BTN_PROMPT_FOR_CONTROLLER_OculusTouch]");
}

// The template is a term here, and its translation is read at the time of writing: the language is
// switched after the start but before the first write, and the first text is already French.
TEST_F(ButtonPromptFormatterTest, ALocalisedTemplateFollowsTheLanguageOncePlatformIsUp) {
    SetDominantHand(HandType::Right);
    ButtonPromptFormatter* formatter = Make("PressToStart", {ButtonPromptType::Confirm}, true);
    Smeltry::LocalizationManager::SetCurrentLanguage("French");
    formatter->RefreshTranslation();
    EXPECT_EQ(label->text(), "authored") << "nothing is written before the platform layer is up";

    PlatformUtility::SetIsInitialized(true);
    RunFrames(1);
    EXPECT_EQ(label->text(), std::string("Appuyez sur ") + kConfirmRight);
    Smeltry::LocalizationManager::SetCurrentLanguage("English");
    formatter->RefreshTranslation();
    EXPECT_EQ(label->text(), std::string("Press ") + kConfirmRight + " to start");

    formatter->localizeTemplateString = false;
    // A refresh that did write would show "Plain" and the glyph, so the old English text proves it
    // left the label alone.
    formatter->templateString = "Plain {0}";
    formatter->RefreshTranslation();
    EXPECT_EQ(label->text(), std::string("Press ") + kConfirmRight + " to start")
        << "an unlocalised template does not change with the language";
}

// A bad template must not take the menu down: it is logged and shown as written.
TEST_F(ButtonPromptFormatterTest, ATemplateThatCannotBeFormattedIsLoggedAndShownAsWritten) {
    PlatformUtility::SetIsInitialized(true);
    // In turn: an index past the single prompt type, a brace never closed, a brace never opened,
    // and a placeholder that is not a number.
    const char* const templates[] = {"Press {1}", "Press {0", "Press }", "Press {x}"};
    for (const char* text : templates) {
        SCOPED_TRACE(text);
        // Cleared for each template, so the count of one below covers this template alone.
        log.Clear();
        Make(text, {ButtonPromptType::Confirm});
        EXPECT_EQ(label->text(), text);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(std::string("Button prompt template \"") + text + "\""),
                  std::string::npos);
    }
}

// Here the field and enum names come from a scene file, so they must match what the types
// register. The content leaves tmpText out, and the formatter has to take the Text on its own
// object.
TEST_F(ButtonPromptFormatterTest, ReadsItsFieldsFromContent) {
    SetDominantHand(HandType::Left);
    PlatformUtility::SetIsInitialized(true);
    Write("Game/Scenes/Prompt.smeltry", R"({"objects": [{"name": "Prompt", "components": [
      {"type": "Text"},
      {"type": "ButtonPromptFormatter", "fields": {"templateString": "{0} or {1}",
        "buttonPromptTypes": ["Cancel", "Confirm"], "localizeTemplateString": false}}]}]})");
    // Additive loading keeps the core scene from SetUp, and with it the library the glyphs come
    // from.
    Smeltry::SceneManager::LoadScene("Game/Scenes/Prompt", Smeltry::LoadSceneMode::Additive);
    RunFrames(2);
    auto* formatter = Smeltry::FindObjectOfType<ButtonPromptFormatter>();
    ASSERT_NE(formatter, nullptr);
    ASSERT_NE(formatter->tmpText.Get(), nullptr);
    // The list starts with Cancel, so {0} is touch_y and {1} is touch_x.
    EXPECT_EQ(formatter->tmpText->text(), std::string(kCancelLeft) + " or " + kConfirmLeft);
}

}  // namespace
}  // namespace Grimhollow::Core::UI
