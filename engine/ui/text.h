#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/math/color.h"
#include "engine/math/color32.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/graphic.h"

namespace Smeltry {

// Bit flags of the styles a character was laid out with.
enum class FontStyles : std::uint8_t { Normal = 0, Bold = 1, Italic = 2 };

// Which kinds of a text mesh's vertex data a push hands to the renderer; flags combine with |.
enum class VertexDataUpdateFlags : std::uint8_t {
    None = 0,
    Positions = 1,
    Colors32 = 2,
    TexCoords = 4,
    All = Positions | Colors32 | TexCoords,
};

constexpr VertexDataUpdateFlags operator|(VertexDataUpdateFlags a, VertexDataUpdateFlags b) {
    return static_cast<VertexDataUpdateFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr VertexDataUpdateFlags operator&(VertexDataUpdateFlags a, VertexDataUpdateFlags b) {
    return static_cast<VertexDataUpdateFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(VertexDataUpdateFlags flags, VertexDataUpdateFlags flag) {
    return (flags & flag) != VertexDataUpdateFlags::None;
}
constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(FontStyles styles, FontStyles style) {
    return (static_cast<std::uint8_t>(styles) & static_cast<std::uint8_t>(style)) != 0;
}

// The vertex data of one mesh of a text: four vertices per visible character drawn with it, in the
// order bottom left, top left, top right, bottom right, in the text's local units.
struct TextMeshInfo {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec2> uvs0;
    std::vector<Color32> colors32;

    int VertexCount() const { return static_cast<int>(vertices.size()); }
};

// The layout record of one visible character.
struct TextCharacterInfo {
    char32_t character = 0;
    // Where the character stands in the text, counted in code points, tags included.
    int index = 0;
    int lineNumber = 0;
    // The mesh it is drawn with (Text::GlyphMesh or Text::SpriteMesh).
    int meshIndex = 0;
    bool isSprite = false;
    // A sprite's place in the text's sprite sheet; -1 for a glyph.
    int spriteIndex = -1;
    float pointSize = 0.0f;
    FontStyles style = FontStyles::Normal;
    Color32 color;
    glm::vec3 bottomLeft{0.0f};
    glm::vec3 topRight{0.0f};

    // The first of its four vertices in its mesh.
    int VertexIndex() const { return vertexIndex; }

  private:
    friend class Text;
    int vertexIndex = 0;
};

// A text's layout. The meshes are shared with the text that made them: they are its live data,
// rebuilt in place, and stay readable after the text is gone.
struct TextInfo {
    int characterCount = 0;
    int lineCount = 0;
    std::vector<TextCharacterInfo> characterInfo;
    std::vector<std::shared_ptr<TextMeshInfo>> meshInfo;
};

// A UI text. Rich-text tags style it: <b>, <i>, <color=#RRGGBB[AA]> (also #RGB, #RGBA and a few
// colour names) or the short <#RRGGBB>, <size=N> (N points, N% of the font size, or +N/-N points
// from the current size), each closed by its </...> tag, and <sprite name="..."> (or <sprite=N>)
// that draws a sprite of the text's sprite sheet inline. A tag that is not understood shows as text.
// Only visible characters are counted and laid out as quads: spaces and line breaks move the pen.
//
// Nothing is drawn: the layout is monospaced (an advance of 0.6 of the size per glyph, a whole size
// per sprite, lines 1.2 font sizes apart, left aligned from the origin). The mesh is rebuilt in
// LateUpdate after the text, its colour, size or sheet changed, or at once by ForceMeshUpdate;
// changes made to the live vertices reach the renderer only when pushed with UpdateVertexData.
class Text : public Graphic {
    SMELTRY_TYPE(Text, Graphic)

  public:
    static constexpr int GlyphMesh = 0;
    static constexpr int SpriteMesh = 1;

    Text();
    static void Describe(TypeBuilder<Text>& t) {
        t.Field("text", &Text::text_);
        t.Field("fontSize", &Text::fontSize_);
        t.Field("richText", &Text::richText_);
        t.Field("spriteSheet", &Text::spriteSheet_);
    }

    const std::string& text() const { return text_; }
    void SetText(std::string_view value);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float value);
    bool richText() const { return richText_; }
    void SetRichText(bool value);
    // The names of the sprites that <sprite> tags can name, in sheet order.
    const std::vector<std::string>& spriteSheet() const { return spriteSheet_; }
    void SetSpriteSheet(std::vector<std::string> names);

    // Lays the text out now and hands the whole mesh to the renderer, so every change made to the
    // live vertices since is gone.
    void ForceMeshUpdate();
    // The layout as of the last rebuild.
    const TextInfo& textInfo() const { return textInfo_; }
    // Hands the chosen kinds of the live vertex data to the renderer.
    void UpdateVertexData(VertexDataUpdateFlags flags = VertexDataUpdateFlags::All);
    // What the renderer shows of a mesh: its data as last handed over.
    const TextMeshInfo& DrawnMesh(int meshIndex) const;
    // The width the text takes laid out on its own lines (its widest line, to the right edge of
    // its last visible character), in the text's local units; 0 for a text with nothing visible.
    // A text changed since its last layout is laid out now, as its next LateUpdate would.
    float preferredWidth();
    // How many times the mesh has been laid out, for callers that must know a rebuild happened.
    int RebuildCount() const { return rebuildCount_; }

  protected:
    void LateUpdate() override;

  private:
    struct Style {
        Color32 color;
        float size = 0.0f;
    };
    void Rebuild();
    bool ApplyTag(std::string_view tag);
    void AddQuad(int meshIndex, int spriteIndex, char32_t character, int index, float size, float advance);

    std::string text_;
    float fontSize_ = 36.0f;
    bool richText_ = true;
    std::vector<std::string> spriteSheet_;

    TextInfo textInfo_;
    std::vector<TextMeshInfo> drawn_;
    bool dirty_ = true;
    Color builtColor_;
    int rebuildCount_ = 0;
    float preferredWidth_ = 0.0f;

    // Layout state of a rebuild, kept so that rebuilding reuses its storage.
    std::vector<Color32> colorStack_;
    std::vector<float> sizeStack_;
    int boldDepth_ = 0;
    int italicDepth_ = 0;
    glm::vec2 pen_{0.0f};
    int line_ = 0;
    int tagIndex_ = 0;
};

}  // namespace Smeltry
