/*
 * Presses the keys of the bundled name-entry keyboard through their buttons' click events and
 * checks what the field then holds and whether its caret shows. The fixture loads the
 * between-levels scene after a completed mission, switches the keyboard's page on and keeps
 * references to the page and its field. Keys are looked up by name below that page, so the tests
 * depend on the scene's object names.
 */
#include "arcade/keyboard_behaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arcade/arcade_test_support.h"
#include "arcade/keyboard_text_field.h"
#include "core/config/content_library.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"

namespace Grimhollow::Arcade {
namespace {

using Gameplay::EndMissionReason;

// The name-entry keyboard of the bundled between-levels scene, its page brought up.
class KeyboardBehaviourTest : public Testing::ArcadeBetweenLevelsFixture {
  protected:
    void SetUp() override {
        ArcadeBetweenLevelsFixture::SetUp();
        StartRun();
        LoadBetweenLevels(Summary(Core::CoreScene::ContentLibrary()->ArcadeInitialMissionConfig(),
                                  EndMissionReason::Completed));
        const std::vector<KeyboardTextField*> fields = Smeltry::FindObjectsOfType<KeyboardTextField>(true);
        // A failed assertion leaves SetUp here, before fields[0] could read from an empty list.
        ASSERT_EQ(fields.size(), 1u) << "the scene has its name-entry page";
        Smeltry::Trellin* canvas = fields[0]->GetTrellin();
        canvas->SetActive(true);
        page = canvas;
        field = canvas->GetComponent<KeyboardTextField>();
        ASSERT_TRUE(field);
    }

    // An unknown key name fails the test with that name and returns before the missing transform
    // is used.
    void Press(const std::string& key) const {
        Smeltry::Transform* found = page->GetTransform()->Find("Keys/" + key);
        ASSERT_NE(found, nullptr) << key;
        found->GetTrellin()->GetComponent<Smeltry::Button>()->onClick.Invoke();
    }
    bool CaretShown() const { return page->GetTransform()->Find("Caret")->GetTrellin()->ActiveSelf(); }

    Smeltry::Ref<Smeltry::Trellin> page;
    Smeltry::Ref<KeyboardTextField> field;
};

TEST_F(KeyboardBehaviourTest, KeysTypeIntoTheFieldUpToItsSizeAndBackspaceTakesTheLastOneOff) {
    struct Step {
        const char* key;
        const char* text;
        bool caret;
    };
    // The steps share one field, so their order matters: KeyC fills the third place and hides the
    // caret, KeyD changes nothing, backspace leaves AB and brings the caret back, and KeyZ then
    // gives ABZ.
    const Step steps[] = {
        {"Backspace", "", true},  // nothing to take off
        {"KeyA", "A", true},       {"KeyB", "AB", true},
        {"KeyC", "ABC", false},    {"KeyD", "ABC", false},  // the field is full
        {"Backspace", "AB", true}, {"KeyZ", "ABZ", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        Press(step.key);
        EXPECT_EQ(field->CurrentTextValue(), step.text);
        EXPECT_EQ(CaretShown(), step.caret);
    }
}

TEST_F(KeyboardBehaviourTest, AKeyShowsItsCharacterUnlessItsLabelIsAuthored) {
    auto* key = page->GetTransform()->Find("Keys/KeyQ")->GetTrellin()->GetComponent<KeyboardCharacterInput>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->characterText->text(), "Q");
    EXPECT_EQ(key->CharacterValue(), u'Q');
    // This character takes two bytes in UTF-8 but is a single 16-bit character, so it still counts
    // as a valid key.
    key->characterValue = "\u00e9";
    key->overrideCharacterVisual = true;
    key->UpdateCharacterVisual();
    EXPECT_EQ(key->characterText->text(), "Q");
    EXPECT_EQ(key->CharacterValue(), u'\u00e9');
    // More than one character is no key at all.
    key->characterValue = "QR";
    EXPECT_EQ(key->CharacterValue(), u'\0');
}

}  // namespace
}  // namespace Grimhollow::Arcade
