/*
 * Lays out UTF-8 text with optional rich-text tags as quads in two meshes, one for glyphs and one
 * for sprites. Setters only mark the text dirty; LateUpdate or preferredWidth then has Rebuild
 * walk the string once, with ApplyTag changing the style state and AddQuad emitting geometry at
 * the pen. The result lives in textInfo_, and UpdateVertexData copies it into drawn_, which
 * DrawnMesh returns. Rebuild must therefore come before the copy.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

#include "engine/object/exceptions.h"

namespace Smeltry {

namespace {

// Each glyph gets the same advance whatever the character, so at size 10 the pen moves 6 per
// glyph.
constexpr float kGlyphAdvance = 0.6f;  // of the point size
constexpr float kAscent = 0.8f;
constexpr float kDescent = 0.2f;
constexpr float kItalicSlant = 0.2f;
constexpr float kLineSpacing = 1.2f;  // of the font size
constexpr int kTabSpaces = 4;

// The next code point of a UTF-8 text; a malformed sequence reads as one U+FFFD per byte.
char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    // The caller must keep pos below text.size(). Each path moves pos on by at least one byte, so
    // loops over a text end.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The lead byte's high bits give the length and its low bits start the code point: C3 A9 gives
    // 3, then (3 << 6) | 0x29, which is E9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++pos;
        return U'\uFFFD';
    }
    // A sequence cut off by the end of the text uses up one byte only; the rest are decoded on
    // their own.
    if (pos + static_cast<std::size_t>(length) > text.size()) {
        ++pos;
        return U'\uFFFD';
    }
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is skipped, since the byte that broke the sequence may itself start a
            // valid character.
            ++pos;
            return U'\uFFFD';
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    pos += static_cast<std::size_t>(length);
    return cp;
}

// Counts with the same decoder as Rebuild, so malformed bytes inside a tag advance the character
// index just as they would outside one.
int CountCodePoints(std::string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        DecodeUtf8(text, pos);
        ++count;
    }
    return count;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter too: std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed, and the size test keeps a lone quote from counting as both
    // ends.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; alpha defaults to opaque.
bool ParseHexColor(std::string_view s, Color32& out) {
    if (s.empty() || s.front() != '#') return false;
    s.remove_prefix(1);
    std::array<int, 8> d{};
    // Checked before the loop, which would otherwise write past the eight entries of d.
    if (s.size() != 3 && s.size() != 4 && s.size() != 6 && s.size() != 8) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        d[i] = HexDigit(s[i]);
        if (d[i] < 0) return false;
    }
    const bool shortForm = s.size() <= 4;
    const std::size_t channels = shortForm ? s.size() : s.size() / 2;
    std::array<std::uint8_t, 4> c{0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        // A short digit stands for itself doubled, and 17 does that: 8 becomes 136 (0x88) and F
        // becomes 255. In the long form, 80 is 8 * 16 + 0 = 128.
        c[i] = shortForm ? static_cast<std::uint8_t>(d[i] * 17)
                         : static_cast<std::uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
    }
    out = Color32(c[0], c[1], c[2], c[3]);
    return true;
}

bool ParseNamedColor(std::string_view s, Color32& out) {
    struct Named {
        std::string_view name;
        Color32 color;
    };
    static constexpr std::array<Named, 9> names{{
        {"black", {0, 0, 0, 255}},
        {"blue", {0, 0, 255, 255}},
        {"green", {0, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}},
        {"purple", {160, 32, 240, 255}},
        {"red", {255, 0, 0, 255}},
        {"white", {255, 255, 255, 255}},
        {"yellow", {255, 255, 0, 255}},
        {"clear", {0, 0, 0, 0}},
    }};
    for (const auto& named : names) {
        if (EqualsIgnoreCase(s, named.name)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // The whole text must be a number: "12px" stops at p and fails, though out already holds 12,
    // so callers must ignore out on failure.
    return ec == std::errc() && ptr == end;
}

bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

Text::Text() {
    // The order must match the GlyphMesh and SpriteMesh indices, and drawn_ needs as many entries
    // because UpdateVertexData walks both with one index.
    textInfo_.meshInfo = {std::make_shared<TextMeshInfo>(), std::make_shared<TextMeshInfo>()};
    drawn_.resize(textInfo_.meshInfo.size());
    // Room for a label's worth of glyphs while the scene loads, so that a text first shown in play
    // (a health bar's figure, a clock) builds without allocating.
    constexpr std::size_t kReservedGlyphs = 24;
    textInfo_.characterInfo.reserve(kReservedGlyphs);
    for (TextMeshInfo* mesh : {textInfo_.meshInfo[GlyphMesh].get(), &drawn_[GlyphMesh]}) {
        // Four vertices for each glyph's quad.
        mesh->vertices.reserve(4 * kReservedGlyphs);
        mesh->uvs0.reserve(4 * kReservedGlyphs);
        mesh->colors32.reserve(4 * kReservedGlyphs);
    }
    // And for the colours and sizes of a few nested tags, which every build starts afresh.
    constexpr std::size_t kReservedTagDepth = 4;
    colorStack_.reserve(kReservedTagDepth);
    sizeStack_.reserve(kReservedTagDepth);
}

void Text::SetText(std::string_view value) {
    // Copied into the text's own storage, which keeps its room: a text set again and again to
    // one of the same length (a clock, a counter) allocates nothing.
    text_.assign(value);
    dirty_ = true;
}

void Text::SetFontSize(float value) {
    fontSize_ = value;
    dirty_ = true;
}

void Text::SetRichText(bool value) {
    richText_ = value;
    dirty_ = true;
}

void Text::SetSpriteSheet(std::vector<std::string> names) {
    spriteSheet_ = std::move(names);
    dirty_ = true;
}

void Text::LateUpdate() {
    // The setters here do not flag a colour change, so it is found by comparing with the colour of
    // the last build.
    if (dirty_ || !(builtColor_ == color())) ForceMeshUpdate();
}

void Text::ForceMeshUpdate() {
    Rebuild();
    UpdateVertexData(VertexDataUpdateFlags::All);
}

const TextMeshInfo& Text::DrawnMesh(int meshIndex) const {
    if (meshIndex < 0 || meshIndex >= static_cast<int>(drawn_.size())) {
        throw ArgumentOutOfRangeException("meshIndex");
    }
    return drawn_[static_cast<std::size_t>(meshIndex)];
}

float Text::preferredWidth() {
    // Brings the layout up to date, so a width asked for right after SetText fits the new text. A
    // pending colour change can wait, as it does not affect width.
    if (dirty_) ForceMeshUpdate();
    return preferredWidth_;
}

// Copies just the channels named in flags. A change made to a live mesh reaches the drawn one only
// through this call, and the next Rebuild discards it.
void Text::UpdateVertexData(VertexDataUpdateFlags flags) {
    for (std::size_t m = 0; m < drawn_.size(); ++m) {
        const TextMeshInfo& live = *textInfo_.meshInfo[m];
        TextMeshInfo& drawn = drawn_[m];
        // assign keeps the storage, so a push of an unchanged layout allocates nothing.
        if (HasFlag(flags, VertexDataUpdateFlags::Positions))
            drawn.vertices.assign(live.vertices.begin(), live.vertices.end());
        if (HasFlag(flags, VertexDataUpdateFlags::Colors32))
            drawn.colors32.assign(live.colors32.begin(), live.colors32.end());
        if (HasFlag(flags, VertexDataUpdateFlags::TexCoords))
            drawn.uvs0.assign(live.uvs0.begin(), live.uvs0.end());
    }
}

void Text::Rebuild() {
    ++rebuildCount_;
    dirty_ = false;
    builtColor_ = color();
    // Clearing keeps the vectors' capacity, so rebuilding a text of similar length reuses their
    // storage.
    for (const auto& mesh : textInfo_.meshInfo) {
        mesh->vertices.clear();
        mesh->uvs0.clear();
        mesh->colors32.clear();
    }
    textInfo_.characterInfo.clear();
    // The first entry of each stack is the text's own colour or size. Closing tags never pop it,
    // so back() is always valid.
    colorStack_.assign(1, color().ToColor32());
    sizeStack_.assign(1, fontSize_);
    boldDepth_ = 0;
    italicDepth_ = 0;
    pen_ = glm::vec2(0.0f);
    line_ = 0;

    const std::string_view text = text_;
    int index = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        if (richText_ && text[pos] == '<') {
            const std::size_t close = text.find('>', pos + 1);
            // Set before ApplyTag, because a sprite tag adds its quad under the index where the
            // tag starts.
            tagIndex_ = index;
            // With no closing bracket or an unknown tag, control falls through and the '<' is laid
            // out as an ordinary character.
            if (close != std::string_view::npos && ApplyTag(text.substr(pos + 1, close - pos - 1))) {
                // Hidden tag characters still count, so indices refer to the source text: in
                // "<b>A" the A has index 3.
                index += CountCodePoints(text.substr(pos, close - pos + 1));
                pos = close + 1;
                continue;
            }
        }
        const char32_t cp = DecodeUtf8(text, pos);
        // Taken before the switch, so line breaks and spaces use up an index although they add no
        // quad.
        const int here = index++;
        const float size = sizeStack_.back();
        switch (cp) {
            case U'\n':
                pen_.x = 0.0f;
                // Uses the text's own font size, so a size tag does not change the distance
                // between lines.
                pen_.y -= kLineSpacing * fontSize_;
                ++line_;
                continue;
            case U'\r':
            case U'\u200B':
                continue;
            case U' ':
            case U'\u00A0':
                // Blanks only move the pen. As the width is measured from quads, trailing ones do
                // not count: "A " at size 10 is 6 wide, not 12.
                pen_.x += kGlyphAdvance * size;
                continue;
            case U'\t':
                pen_.x += kTabSpaces * kGlyphAdvance * size;
                continue;
            default:
                AddQuad(GlyphMesh, -1, cp, here, size, kGlyphAdvance * size);
        }
    }
    textInfo_.characterCount = static_cast<int>(textInfo_.characterInfo.size());
    // A trailing line break opens another line, so "a" followed by a break counts as 2.
    textInfo_.lineCount = text.empty() ? 0 : line_ + 1;
    preferredWidth_ = 0.0f;
    for (const TextCharacterInfo& c : textInfo_.characterInfo)
        preferredWidth_ = std::max(preferredWidth_, c.topRight.x);
}

void Text::AddQuad(int meshIndex, int spriteIndex, char32_t character, int index, float size, float advance) {
    TextMeshInfo& mesh = *textInfo_.meshInfo[static_cast<std::size_t>(meshIndex)];
    TextCharacterInfo info;
    info.character = character;
    info.index = index;
    info.lineNumber = line_;
    info.meshIndex = meshIndex;
    info.isSprite = meshIndex == SpriteMesh;
    info.spriteIndex = spriteIndex;
    info.pointSize = size;
    info.style = (boldDepth_ > 0 ? FontStyles::Bold : FontStyles::Normal) |
                 (italicDepth_ > 0 ? FontStyles::Italic : FontStyles::Normal);
    // Read before the pushes below, so it is the index of the quad's first vertex.
    info.vertexIndex = mesh.VertexCount();
    // Sprites keep their own colours; only the text's own alpha reaches them.
    info.color = info.isSprite ? Color32(255, 255, 255, color().ToColor32().a) : colorStack_.back();
    // At size 10 with the pen at the origin, a glyph spans 0 to 6 across and -2 to 8 upwards.
    info.bottomLeft = glm::vec3(pen_.x, pen_.y - kDescent * size, 0.0f);
    info.topRight = glm::vec3(pen_.x + advance, pen_.y + kAscent * size, 0.0f);
    // Only the two top vertices move. The slant is left out of topRight, and so out of
    // preferredWidth as well.
    const float slant = HasFlag(info.style, FontStyles::Italic) ? kItalicSlant * size : 0.0f;
    // Corners run bottom left, top left, top right, bottom right. The texture coordinates follow
    // the same order, and four entries go into each array to keep them in step.
    mesh.vertices.push_back(info.bottomLeft);
    mesh.vertices.emplace_back(info.bottomLeft.x + slant, info.topRight.y, 0.0f);
    mesh.vertices.emplace_back(info.topRight.x + slant, info.topRight.y, 0.0f);
    mesh.vertices.emplace_back(info.topRight.x, info.bottomLeft.y, 0.0f);
    mesh.uvs0.insert(mesh.uvs0.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    mesh.colors32.insert(mesh.colors32.end(), 4, info.color);
    textInfo_.characterInfo.push_back(info);
    pen_.x += advance;
}

// Takes the text between the brackets. True means the tag is consumed and hidden; false is
// returned before any style state changes, so the caller can show the tag literally.
bool Text::ApplyTag(std::string_view tag) {
    tag = Trim(tag);
    if (tag.empty()) return false;

    if (tag.front() == '/') {
        const std::string_view name = Trim(tag.substr(1));
        if (EqualsIgnoreCase(name, "b")) {
            // A depth rather than a flag keeps text bold until the outermost tag closes; the floor
            // stops a stray closing tag from cancelling a later opening one.
            boldDepth_ = std::max(0, boldDepth_ - 1);
        } else if (EqualsIgnoreCase(name, "i")) {
            italicDepth_ = std::max(0, italicDepth_ - 1);
        } else if (EqualsIgnoreCase(name, "color")) {
            if (colorStack_.size() > 1) colorStack_.pop_back();
        } else if (EqualsIgnoreCase(name, "size")) {
            if (sizeStack_.size() > 1) sizeStack_.pop_back();
        } else {
            return false;
        }
        return true;
    }
    if (EqualsIgnoreCase(tag, "b")) {
        ++boldDepth_;
        return true;
    }
    if (EqualsIgnoreCase(tag, "i")) {
        ++italicDepth_;
        return true;
    }

    const bool shortColor = tag.front() == '#';
    // A bare "#F00" works as a colour tag too, without "color=".
    if (shortColor || StartsWithIgnoreCase(tag, "color=")) {
        const std::string_view value = shortColor ? tag : Unquote(tag.substr(6));
        Color32 c;
        if (!ParseHexColor(value, c) && !ParseNamedColor(value, c)) return false;
        // A tag sets the hue; it cannot make a faded text opaque again.
        c.a = std::min(c.a, color().ToColor32().a);
        colorStack_.push_back(c);
        return true;
    }

    if (StartsWithIgnoreCase(tag, "size=")) {
        std::string_view value = Unquote(tag.substr(5));
        const float current = sizeStack_.back();
        float size = 0.0f;
        float number = 0.0f;
        // Percentages are of the text's own size, signed values are relative to the enclosing tag:
        // with a font size of 20, "50%" gives 10 and "+4" inside it gives 14.
        if (!value.empty() && value.back() == '%') {
            if (!ParseFloat(value.substr(0, value.size() - 1), number)) return false;
            size = fontSize_ * number / 100.0f;
        } else if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
            const bool minus = value.front() == '-';
            // The sign is cut off first because std::from_chars does not accept a leading plus.
            if (!ParseFloat(value.substr(1), number)) return false;
            size = current + (minus ? -number : number);
        } else {
            if (!ParseFloat(value, number)) return false;
            size = number;
        }
        // A large reduction stops at zero: "-30" inside size 20 would otherwise give -10 and flip
        // the quads.
        sizeStack_.push_back(std::max(0.0f, size));
        return true;
    }

    if (StartsWithIgnoreCase(tag, "sprite")) {
        std::string_view rest = tag.substr(6);
        // Drops the slash of a self-closing tag, so "sprite=3/" still parses as 3.
        if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
        rest = Trim(rest);
        int spriteIndex = -1;
        if (!rest.empty() && rest.front() == '=') {
            int n = 0;
            if (!ParseInt(Unquote(rest.substr(1)), n)) return false;
            spriteIndex = n;
        } else if (StartsWithIgnoreCase(rest, "name=")) {
            rest = rest.substr(5);
            std::string_view name;
            if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
                // A quoted name may contain spaces and ends at the same kind of quote; an unquoted
                // one ends at the first space. What follows the name is ignored.
                const std::size_t end = rest.find(rest.front(), 1);
                if (end == std::string_view::npos) return false;
                name = rest.substr(1, end - 1);
            } else {
                name = rest.substr(0, rest.find(' '));
            }
            // Unlike tag names, sprite names are case-sensitive, and the first of two equal names
            // wins.
            const auto found = std::find(spriteSheet_.begin(), spriteSheet_.end(), name);
            if (found != spriteSheet_.end()) spriteIndex = static_cast<int>(found - spriteSheet_.begin());
        } else {
            return false;
        }
        // A sprite the sheet does not have is left out, as a missing glyph would be.
        if (spriteIndex >= 0 && spriteIndex < static_cast<int>(spriteSheet_.size())) {
            const float size = sizeStack_.back();
            // The advance is the full size, and ascent plus descent also make one size, so sprites
            // are square.
            AddQuad(SpriteMesh, spriteIndex, U'\uFFFC', tagIndex_, size, size);
        }
        return true;
    }
    return false;
}

}  // namespace Smeltry
