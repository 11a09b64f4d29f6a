// Feeds arbitrary text to the subtitle sentence parser. Translations come from translators' tables:
// every text must split without throwing, keep its key on each sentence, give only finite seconds,
// and never more sentences than it has tags, plus one.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "story/dialogue/subtitle_sentence.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string key = "play_dia_fuzz";
    const auto sentences = Grimhollow::Dialogue::SubtitleSentence::Parse(text, key);
    std::size_t tags = 0;
    for (const char c : text) tags += (c == '<' || c == '>') ? 1 : 0;
    if (sentences.empty() || sentences.size() > tags / 2 + 1) std::abort();
    for (const auto& sentence : sentences) {
        if (sentence.localisationId != key || !std::isfinite(sentence.duration)) std::abort();
        if (sentence.text.size() > size) std::abort();
        if (sentence.text.find_first_of("<>") != std::string::npos) std::abort();
    }
    (void)Grimhollow::Dialogue::SubtitleSentence::ReadDuration(text);
    return 0;
}
