/*
 * Tests the field on its own, without a keyboard or a scene from content, on a small object tree
 * the fixture builds. Characters are given straight to the field, and the checks compare its
 * stored text with the label and caret that Refresh updates.
 */
#include "arcade/keyboard_text_field.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"

namespace Grimhollow::Arcade {
namespace {

class KeyboardTextFieldTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Field");
        text = Smeltry::Trellin::Create("Text", object->GetTransform())->AddComponent<Smeltry::Text>();
        caret = Smeltry::Trellin::Create("Caret", object->GetTransform());
        field = object->AddComponent<KeyboardTextField>();
        field->textField = text;
        field->caretVisual = caret;
    }

    Smeltry::Ref<KeyboardTextField> field;
    Smeltry::Ref<Smeltry::Text> text;
    Smeltry::Ref<Smeltry::Trellin> caret;
};

TEST_F(KeyboardTextFieldTest, FourKeysIntoAFieldOfThreeKeepTheFirstThreeCharactersWhateverTheirBytes) {
    struct Case {
        std::u16string keys;
        const char* shown;
    };
    // The rows use characters of one, two and three UTF-8 bytes, so the text kept is three, six
    // and nine bytes long while the count stays at three.
    for (const Case& c : {Case{u"ABCD", "ABC"}, Case{u"\u00e9\u00df\u00fc\u00f6", "\u00e9\u00df\u00fc"},
                          Case{u"\u30ab\u30ca\u30c0\u30a2", "\u30ab\u30ca\u30c0"}}) {
        // The rows share one field, so it is emptied first; otherwise the second row would start
        // full.
        SCOPED_TRACE(c.shown);
        while (field->CurrentCaretIndex() > 0) field->TryRemoveLastCharacter();
        for (char16_t key : c.keys) field->TryAppendCharacter(key);
        EXPECT_EQ(field->CurrentTextValue(), c.shown);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(field->CurrentCaretIndex(), 3);
        EXPECT_FALSE(caret->ActiveSelf()) << "no caret while the field is full";
    }
}

TEST_F(KeyboardTextFieldTest, BackspaceOnAnEmptyFieldDoesNothingAndAfterAFullOneShowsTheCaret) {
    // With nothing to remove the call returns before Refresh, so the caret stays as it was.
    field->TryRemoveLastCharacter();
    EXPECT_EQ(field->CurrentTextValue(), "");
    EXPECT_TRUE(caret->ActiveSelf());
    for (char16_t key : std::u16string(u"XYZ")) field->TryAppendCharacter(key);
    EXPECT_FALSE(caret->ActiveSelf());
    field->TryRemoveLastCharacter();
    EXPECT_EQ(field->CurrentTextValue(), "XY");
    EXPECT_TRUE(caret->ActiveSelf());
}

}  // namespace
}  // namespace Grimhollow::Arcade
