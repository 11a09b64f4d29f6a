/*
 * Turns a translated line into timed sentences in one pass over a cleaned copy. Parse cuts the
 * copy at the angle brackets, so that pieces at even places are sentences and those at odd places
 * are their durations, which ReadDuration converts. Bad durations become 0 rather than errors.
 */
#include "story/dialogue/subtitle_sentence.h"

#include <charconv>
#include <cmath>

namespace Grimhollow::Dialogue {

namespace {

constexpr std::string_view kWhitespace = " \t\n\r\f\v";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

std::string PlainApostrophes(std::string_view text) {
    constexpr std::string_view kTypographic = "\xE2\x80\x99";
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Near the end substr yields fewer bytes, which cannot match, so the tail is copied as it
        // is.
        if (text.substr(at, kTypographic.size()) == kTypographic) {
            out += '\'';
            at += kTypographic.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

float SubtitleSentence::ReadDuration(std::string_view tag) {
    std::string_view number = Trim(tag);
    // from_chars does not accept a leading plus.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    // Group separators of the English number format are allowed before the decimal point.
    std::string digits;
    const std::size_t point = number.find('.');
    for (std::size_t i = 0; i < number.size(); ++i) {
        // "1,234.5" reads as 1234.5, and "1,5" as 15. A comma in front or after the point is kept,
        // so the parse below stops at it and gives 0.
        if (number[i] == ',' && (point == std::string_view::npos || i < point) && i > 0) continue;
        digits += number[i];
    }
    // from_chars would accept spellings of infinity and NaN; their letters are turned away here.
    if (digits.empty() || digits.find_first_of("iInN") != std::string::npos) return 0.0f;
    float value = 0.0f;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    // Trailing characters, as in "2s", make the whole tag unreadable instead of giving 2.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return 0.0f;
    return value;
}

std::vector<SubtitleSentence> SubtitleSentence::Parse(std::string_view translation,
                                                      const std::string& localisationId) {
    // The pieces are views into this string, so it must outlive them; the sentences take copies.
    const std::string text = PlainApostrophes(translation);
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    // Either bracket cuts, without pairing. "Hi<2>Bye<1.5>" gives Hi, 2, Bye, 1.5 and an empty
    // piece, hence three sentences.
    for (std::size_t at = text.find_first_of("<>"); at != std::string::npos;
         at = text.find_first_of("<>", from)) {
        pieces.emplace_back(text.data() + from, at - from);
        from = at + 1;
    }
    pieces.emplace_back(text.data() + from, text.size() - from);

    std::vector<SubtitleSentence> sentences;
    if (pieces.size() == 1) {
        sentences.push_back({std::string(Trim(pieces[0])), 0.0f, localisationId});
        return sentences;
    }
    sentences.reserve(pieces.size() / 2 + 1);
    for (std::size_t i = 0; i < pieces.size(); i += 2) {
        const float duration = i + 1 < pieces.size() ? ReadDuration(pieces[i + 1]) : 0.0f;
        sentences.push_back({std::string(Trim(pieces[i])), duration, localisationId});
    }
    return sentences;
}

}  // namespace Grimhollow::Dialogue
