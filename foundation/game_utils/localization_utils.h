#pragma once

#include <string>
#include <vector>

namespace Grimhollow::Utils {

// Translations for the game's texts. UI terms are "Menus/" followed by the English text; subtitles
// "DialogueLines/" followed by the line's id.
struct LocalizationUtils {
    // The term in the current language, right-to-left text fixed for display with numbers kept in
    // order. A term the facility does not know logs "Failed to get translation for: " + the term and
    // comes back as the facility gave it. With `removeTextModifiers`, rich-text tags are dropped.
    static std::string GetTranslation(const std::string& localizationId, bool removeTextModifiers = false);
    // The same in the named language, without tag removal.
    static std::string GetTranslation(const std::string& localizationId, const std::string& languageOverride);
    // Every language of every source, in order (a language of two sources is listed twice); gathered
    // once, on the first call that finds any.
    static const std::vector<std::string>& GetAllLanguages();

  private:
    static std::string Checked(const std::string& localizationId, std::string text);
};

}  // namespace Grimhollow::Utils
