#include "engine/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class TextTest : public Testing::EngineFixture {
  protected:
    Text* MakeText(const std::string& value, std::vector<std::string> sheet = {}) {
        auto* text = Trellin::Create("Label")->AddComponent<Text>();
        text->SetSpriteSheet(std::move(sheet));
        text->SetText(value);
        text->ForceMeshUpdate();
        return text;
    }

    static std::u32string Characters(const Text& text) {
        std::u32string out;
        for (const auto& c : text.textInfo().characterInfo) out += c.character;
        return out;
    }
};

// Only what is drawn counts as a character: tags, spaces and line breaks are not.
TEST_F(TextTest, CountsOnlyTheVisibleCharactersOfTheText) {
    struct Case {
        const char* text;
        std::u32string characters;
        int lines;
    };
    const Case cases[] = {
        {"", U"", 0},
        {"Hello", U"Hello", 1},
        {"A B\n\tC\r", U"ABC", 2},
        {"<color=#EECB31>12</color> kills", U"12kills", 1},
        {"<b>B</b><i>I</i><B>b</B>", U"BIb", 1},
        {"<size=2.5>\xC3\x97<size=4>7\n<size=1.5><#E72C08>ok", U"\u00D77ok", 2},
        {"<color=\"red\">x</color><size=150%>y</size><size=+4>z", U"xyz", 1},
        // Not tags: they show as written.
        {"a<3 <unknown>", U"a<3<unknown>", 1},
        {"<color=#GG0000>x", U"<color=#GG0000>x", 1},
        {"<size=big>x</size", U"<size=big>x</size", 1},
        {"<color=#FF0000", U"<color=#FF0000", 1},
        {"<>", U"<>", 1},
        // Closing tags with nothing open are swallowed.
        {"</color></size></b>x", U"x", 1},
        // Malformed UTF-8 reads as replacement characters instead of running past the end.
        {"a\xE2\x82", U"a\uFFFD\uFFFD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Text* text = MakeText(c.text);
        EXPECT_EQ(Characters(*text), c.characters);
        EXPECT_EQ(text->textInfo().characterCount, static_cast<int>(c.characters.size()));
        EXPECT_EQ(text->textInfo().lineCount, c.lines);
        EXPECT_EQ(text->textInfo().meshInfo[Text::GlyphMesh]->VertexCount(),
                  4 * text->textInfo().characterCount);
    }
}

TEST_F(TextTest, TagsAreTextWhenRichTextIsOff) {
    auto* text = MakeText("<b>x</b>");
    text->SetRichText(false);
    text->ForceMeshUpdate();
    EXPECT_EQ(Characters(*text), U"<b>x</b>");
}

TEST_F(TextTest, ColourTagsColourTheirCharactersAndNest) {
    struct Case {
        const char* text;
        Color base;
        std::vector<Color32> colours;
    };
    const Color32 white(255, 255, 255, 255);
    const Case cases[] = {
        {"a<color=#FF000080>b</color>c", Color::white(), {white, {255, 0, 0, 128}, white}},
        {"<#00CE4E>a", Color::white(), {{0, 206, 78, 255}}},
        {"<color=#F0A>a<color=#1234>b", Color::white(), {{255, 0, 170, 255}, {17, 34, 51, 68}}},
        {"<color=red>a<color=blue>b</color>c</color>d",
         Color::white(),
         {{255, 0, 0, 255}, {0, 0, 255, 255}, {255, 0, 0, 255}, white}},
        // A tag does not make a faded text opaque.
        {"a<color=#00FF00>b", Color(1.0f, 1.0f, 1.0f, 0.5f), {{255, 255, 255, 128}, {0, 255, 0, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto* text = Trellin::Create("Label")->AddComponent<Text>();
        text->SetColor(c.base);
        text->SetText(c.text);
        text->ForceMeshUpdate();
        const TextInfo& info = text->textInfo();
        ASSERT_EQ(info.characterCount, static_cast<int>(c.colours.size()));
        const auto& colours = info.meshInfo[Text::GlyphMesh]->colors32;
        for (int i = 0; i < info.characterCount; ++i) {
            EXPECT_EQ(info.characterInfo[static_cast<std::size_t>(i)].color,
                      c.colours[static_cast<std::size_t>(i)]);
            for (int v = 0; v < 4; ++v)
                EXPECT_EQ(colours[static_cast<std::size_t>(4 * i + v)],
                          c.colours[static_cast<std::size_t>(i)]);
        }
    }
}

TEST_F(TextTest, LaysCharactersOutMonospacedFromTheFontSize) {
    auto* text = Trellin::Create("Label")->AddComponent<Text>();
    text->SetFontSize(10.0f);
    text->SetText("ab <size=20>c\n<i>d");
    text->ForceMeshUpdate();
    const TextInfo& info = text->textInfo();
    ASSERT_EQ(info.characterCount, 4);
    const auto& v = info.meshInfo[Text::GlyphMesh]->vertices;
    // a at 0, b at 6, a space, then c at 18 in size 20.
    EXPECT_EQ(v[0], glm::vec3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(v[2], glm::vec3(6.0f, 8.0f, 0.0f));
    EXPECT_EQ(info.characterInfo[1].VertexIndex(), 4);
    EXPECT_EQ(v[4].x, 6.0f);
    EXPECT_EQ(v[8], glm::vec3(18.0f, -4.0f, 0.0f));
    EXPECT_EQ(v[10], glm::vec3(30.0f, 16.0f, 0.0f));
    EXPECT_EQ(info.characterInfo[2].pointSize, 20.0f);
    // The next line starts at the left, 1.2 font sizes down; the size tag still holds there, and
    // italics slant the top edge.
    EXPECT_EQ(info.characterInfo[3].lineNumber, 1);
    EXPECT_EQ(v[12], glm::vec3(0.0f, -12.0f - 4.0f, 0.0f));
    EXPECT_EQ(v[13], glm::vec3(4.0f, -12.0f + 16.0f, 0.0f));
    EXPECT_TRUE(HasFlag(info.characterInfo[3].style, FontStyles::Italic));
    EXPECT_EQ(info.characterInfo[3].index, 17);
}

TEST_F(TextTest, PreferredWidthIsTheLongestLinesAdvance) {
    struct Case {
        const char* text;
        float width;
    };
    // Glyphs and spaces advance 0.6 of the size; tags take no room; the longer line wins.
    for (const Case& c : {Case{"", 0.0f}, Case{"abc", 18.0f}, Case{"ab \nabcd", 24.0f},
                          Case{"a<size=20>b", 18.0f}, Case{"abcde\nab", 30.0f}}) {
        auto* text = Trellin::Create("Label")->AddComponent<Text>();
        text->SetFontSize(10.0f);
        text->SetText(c.text);
        text->ForceMeshUpdate();
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.width) << c.text;
    }
}

TEST_F(TextTest, SpriteTagsDrawASpriteOfTheSheetInTheirOwnMesh) {
    struct Case {
        const char* text;
        int spriteIndex;  // -1: no sprite drawn
    };
    const Case cases[] = {
        {"<sprite name=\"Trigger\"/>", 1},  {"<sprite name=\"Grip\">", 0},
        {"<sprite name=Grip />", 0},        {"<sprite=1>", 1},
        {"<sprite name=\"Missing\"/>", -1}, {"<sprite=7>", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Text* text = MakeText(std::string("Press ") + c.text + " now", {"Grip", "Trigger"});
        const TextInfo& info = text->textInfo();
        const int sprites = c.spriteIndex >= 0 ? 1 : 0;
        ASSERT_EQ(info.characterCount, 8 + sprites);
        EXPECT_EQ(info.meshInfo[Text::SpriteMesh]->VertexCount(), 4 * sprites);
        if (sprites == 0) {
            EXPECT_EQ(info.characterInfo[5].VertexIndex(), 20);
            continue;
        }
        const TextCharacterInfo& sprite = info.characterInfo[5];
        EXPECT_TRUE(sprite.isSprite);
        EXPECT_EQ(sprite.meshIndex, Text::SpriteMesh);
        EXPECT_EQ(sprite.spriteIndex, c.spriteIndex);
        EXPECT_EQ(sprite.VertexIndex(), 0);
        EXPECT_EQ(sprite.index, 6);
        // The glyphs after it go on in their own mesh.
        EXPECT_EQ(info.characterInfo[6].VertexIndex(), 20);
    }
}

// Changes to the live vertices reach the renderer only when pushed, and only the kinds pushed.
TEST_F(TextTest, PushesOnlyTheChosenKindsOfVertexData) {
    auto* text = MakeText("ab");
    auto& live = *text->textInfo().meshInfo[Text::GlyphMesh];
    const glm::vec3 laidOut = live.vertices[0];
    live.vertices[0] += glm::vec3(5.0f);
    live.colors32[0] = Color32(1, 2, 3, 4);

    text->UpdateVertexData(VertexDataUpdateFlags::Positions);
    const TextMeshInfo& drawn = text->DrawnMesh(Text::GlyphMesh);
    EXPECT_EQ(drawn.vertices[0], laidOut + glm::vec3(5.0f));
    EXPECT_EQ(drawn.colors32[0], Color32(255, 255, 255, 255));

    text->UpdateVertexData(VertexDataUpdateFlags::Colors32);
    EXPECT_EQ(drawn.colors32[0], Color32(1, 2, 3, 4));

    text->ForceMeshUpdate();
    EXPECT_EQ(live.vertices[0], laidOut);
    EXPECT_EQ(drawn.vertices[0], laidOut);
    EXPECT_EQ(drawn.colors32[0], Color32(255, 255, 255, 255));
    EXPECT_THROW(text->DrawnMesh(2), ArgumentOutOfRangeException);
}

// The mesh follows the text by the next frame, rebuilt in place, and is left alone while nothing
// changes, so a caller's vertex edits survive.
TEST_F(TextTest, RebuildsInPlaceAfterAChangeAndOnlyThen) {
    auto* text = MakeText("ab");
    const auto mesh = text->textInfo().meshInfo[Text::GlyphMesh];
    mesh->vertices[0] = glm::vec3(99.0f);
    const int rebuilds = text->RebuildCount();
    RunFrames(2);
    EXPECT_EQ(text->RebuildCount(), rebuilds);
    EXPECT_EQ(mesh->vertices[0], glm::vec3(99.0f));

    text->SetText("abc");
    EXPECT_EQ(text->textInfo().characterCount, 2);
    RunFrames(1);
    EXPECT_EQ(text->textInfo().characterCount, 3);
    EXPECT_EQ(text->textInfo().meshInfo[Text::GlyphMesh], mesh);
    EXPECT_EQ(mesh->VertexCount(), 12);

    text->SetColor(Color::red());
    RunFrames(1);
    EXPECT_EQ(text->DrawnMesh(Text::GlyphMesh).colors32[8], Color32(255, 0, 0, 255));
}

TEST_F(TextTest, IsRegisteredAsAGraphicWithItsFields) {
    const TypeInfo* type = TypeRegistry::Instance().FindByName("Text");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->base, nullptr);
    EXPECT_EQ(type->base->name, "Graphic");
    for (const char* field : {"text", "fontSize", "richText", "spriteSheet"}) {
        EXPECT_NE(type->FindField(field), nullptr) << field;
    }
}

// Monospaced at 0.6 of the size per glyph and a whole size per sprite, so widths are exact.
TEST_F(TextTest, PreferredWidthIsTheWidestLineToItsLastVisibleCharacter) {
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"", 0.0f},
        {"   \n ", 0.0f},
        {"Hello", 30.0f},
        {"ab\nabcd\nabc", 24.0f},
        {"ab  ", 12.0f},
        {"  ab", 24.0f},
        {"<size=20>a</size>b", 18.0f},
        {"<b>a</b><sprite=0>", 16.0f},
    };
    for (const Case& c : cases) {
        Text* text = MakeText("", {"icon"});
        text->SetFontSize(10.0f);
        text->SetText(c.text);
        EXPECT_FLOAT_EQ(text->preferredWidth(), c.width) << c.text;
    }
}

TEST_F(TextTest, PreferredWidthLaysAChangedTextOutAndHandsItToTheRenderer) {
    Text* text = MakeText("ab");
    text->SetFontSize(10.0f);
    text->SetText("abcdef");
    EXPECT_FLOAT_EQ(text->preferredWidth(), 36.0f);
    EXPECT_EQ(text->DrawnMesh(Text::GlyphMesh).VertexCount(), 24);
    const int rebuilds = text->RebuildCount();
    EXPECT_FLOAT_EQ(text->preferredWidth(), 36.0f);
    EXPECT_EQ(text->RebuildCount(), rebuilds);
}

// A label made at the load and first drawn in play (a pickup's amount, a kill's combo) builds
// within the room it had from the start, its tags' colours and sizes included.
TEST_F(TextTest, AFirstBuildWithinTheStartingRoomAllocatesNothing) {
    const char* const texts[] = {"87", "<#E72C08>+25", "<color=red>Headshot</color> x2",
                                 "<size=50%>x<b>2</b></size>"};
    for (const char* value : texts) {
        SCOPED_TRACE(value);
        auto* text = Trellin::Create("Label")->AddComponent<Text>();
        text->SetText(std::string(value));
        Testing::AllocationCounter counter;
        text->ForceMeshUpdate();
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_GT(text->textInfo().characterCount, 0);
    }
}

// The HUD's clocks and counters change their text every few frames without changing its length:
// once a text has been built, a rebuild that needs no more room allocates nothing, whatever the
// text's length and whether it comes as a string or a literal.
TEST_F(TextTest, ARebuildWithTheSameLengthAllocatesNothing) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"100", "87 "},
        {"00:17.611", "00:18.094"},
        {"Time remaining: 00:12.345", "Time remaining: 00:11.902"},
        {"<color=red>Headshot</color> x2", "<color=red>Headshot</color> x3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Text* text = MakeText(c.before);
        text->ForceMeshUpdate();
        const std::string next = c.after;
        const std::size_t characters = text->textInfo().characterInfo.size();

        Testing::AllocationCounter counter;
        text->SetText(next);
        text->ForceMeshUpdate();
        text->SetText(c.before);
        text->ForceMeshUpdate();
        EXPECT_EQ(counter.Allocations(), 0u);
        EXPECT_EQ(text->text(), c.before);
        EXPECT_EQ(text->textInfo().characterInfo.size(), characters);
    }
}

}  // namespace
}  // namespace Smeltry
