#pragma once

#include <string>
#include <vector>

#include "engine/event/event.h"

namespace Smeltry {

// The localisation facility: term tables read from content/Localization/*.csv, one language
// source per file (files in path order). A source's first row names its languages ("Term,English,
// French,..."); each further row is a term and its translations. A term the current language has
// no text for reads "Missing Translation: " followed by the term.
class LocalizationManager {
  public:
    struct LanguageSource {
        std::string name;
        std::vector<std::string> languages;
    };

    static const std::string& CurrentLanguage();
    // Switches the language and raises LanguageChanged (when it changes).
    static void SetCurrentLanguage(const std::string& language);
    static Event<>& LanguageChanged();

    // The term in the current language, or in `overrideLanguage` when one is given. Right-to-left
    // languages come back reversed for display, with runs of digits kept in reading order unless
    // `ignoreNumbersInRtl` is false.
    static std::string GetTranslation(const std::string& term, bool fixForRtl = true,
                                      bool ignoreNumbersInRtl = true,
                                      const std::string& overrideLanguage = "");

    static const std::vector<LanguageSource>& Sources();
    static bool IsRightToLeft(const std::string& language);

    // Forgets the loaded tables (the content root changed, or a test starts over).
    static void Reset();
};

}  // namespace Smeltry
