#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Grimhollow::Dialogue {

// One timed piece of a subtitle line.
struct SubtitleSentence {
    std::string text;
    // Seconds shown; 0 or less holds the sentence until the line stops.
    float duration = 0.0f;
    // The key the sentence was translated from.
    std::string localisationId;

    bool operator==(const SubtitleSentence&) const = default;

    // Splits a translated line into its sentences: "sentence<seconds>sentence<seconds>..." with the
    // seconds written with a decimal point. A duration that cannot be read (or is not finite) is 0,
    // so that sentence holds; a text that ends with a tag ends with an empty sentence. Typographic
    // apostrophes become plain ones, and every sentence is trimmed.
    static std::vector<SubtitleSentence> Parse(std::string_view translation,
                                               const std::string& localisationId);
    // The seconds of one tag, or 0 when they cannot be read.
    static float ReadDuration(std::string_view tag);
};

}  // namespace Grimhollow::Dialogue
