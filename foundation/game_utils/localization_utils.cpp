/*
 * Fetches translations from the localization manager, logs terms it cannot find and can strip
 * rich-text tags. A missing term is recognised only by the phrase "Missing Translation" in the
 * returned text. The language list is gathered on demand into one static vector shared by all
 * callers.
 */
#include "foundation/game_utils/localization_utils.h"

#include "engine/localization/localization_manager.h"
#include "engine/object/debug.h"

namespace Grimhollow::Utils {

namespace {
// Built on first use and kept for the rest of the program, so references to it stay valid.
std::vector<std::string>& Languages() {
    static std::vector<std::string> languages;
    return languages;
}

// The pieces between tags: the text cut at every '<' and '>', the pieces at even positions kept.
std::string WithoutTags(const std::string& text) {
    std::string out;
    bool keep = true;
    for (const char c : text) {
        if (c == '<' || c == '>') {
            // Either bracket flips the state: "<b>Hi</b> you" drops "b" and "/b" and gives "Hi
            // you".
            keep = !keep;
            continue;
        }
        if (keep) out += c;
    }
    return out;
}
}  // namespace

// Only logs; the text passes through unchanged either way.
std::string LocalizationUtils::Checked(const std::string& localizationId, std::string text) {
    if (text.find("Missing Translation") != std::string::npos) {
        Smeltry::Debug::LogError("Failed to get translation for: " + localizationId);
    }
    return text;
}

std::string LocalizationUtils::GetTranslation(const std::string& localizationId, bool removeTextModifiers) {
    std::string text = Smeltry::LocalizationManager::GetTranslation(localizationId, true, true);
    // Returns before tag removal, so the text for a missing term comes back whole.
    if (text.find("Missing Translation") != std::string::npos)
        return Checked(localizationId, std::move(text));
    return removeTextModifiers ? WithoutTags(text) : text;
}

std::string LocalizationUtils::GetTranslation(const std::string& localizationId,
                                              const std::string& languageOverride) {
    return Checked(localizationId, Smeltry::LocalizationManager::GetTranslation(localizationId, true, true,
                                                                                languageOverride));
}

const std::vector<std::string>& LocalizationUtils::GetAllLanguages() {
    std::vector<std::string>& languages = Languages();
    // An empty result is not final and the next call tries again; once filled, sources added later
    // are not picked up.
    if (languages.empty()) {
        for (const auto& source : Smeltry::LocalizationManager::Sources()) {
            languages.insert(languages.end(), source.languages.begin(), source.languages.end());
        }
    }
    return languages;
}

}  // namespace Grimhollow::Utils
