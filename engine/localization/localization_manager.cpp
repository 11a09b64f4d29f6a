/*
 * Looks up display text by term and language in tables parsed from the CSV files in the content
 * root's Localization folder. Translation and the source list both go through Load, which reads
 * the files on first use and again once the configured root differs from the one they were read
 * for. Tables, current language and change event live in one State shared by the whole process. A
 * lookup walks the sources in file order and takes the first text that isn't empty, so an earlier
 * file wins over a later one.
 */
#include "engine/localization/localization_manager.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "engine/data/content_exception.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"

namespace Smeltry {

namespace {

struct Source {
    LocalizationManager::LanguageSource info;
    // Each vector is as long as info.languages, so a language's position there is a valid index
    // here.
    std::map<std::string, std::vector<std::string>> terms;  // term → text per language column
};

struct State {
    bool loaded = false;
    std::string root;  // as configured: empty for the bundled content
    std::vector<Source> sources;
    // Copies of each source's info, in the order of sources, so that Sources() can return a
    // reference without building a list.
    std::vector<LocalizationManager::LanguageSource> infos;
    std::string current = "English";
    Event<> changed;
};

State& Get() {
    // Built on the first call, so code that runs during static initialisation can use it too.
    static State state;
    return state;
}

// One CSV record per call: fields split at commas, quoted fields may hold commas, doubled quotes and
// line breaks. Returns false at the end of the text.
bool NextRecord(const std::string& text, std::size_t& at, std::vector<std::string>& fields) {
    fields.clear();
    // A line break at the very end of the text leaves nothing to read here, so it adds no empty
    // record.
    if (at >= text.size()) return false;
    std::string field;
    bool quoted = false;
    while (at < text.size()) {
        const char c = text[at++];
        if (quoted) {
            if (c == '"') {
                if (at < text.size() && text[at] == '"') {
                    field += '"';
                    ++at;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
        } else if (c == '\n' || c == '\r') {
            // CR LF counts as one break; otherwise each such line would be followed by an empty
            // record.
            if (c == '\r' && at < text.size() && text[at] == '\n') ++at;
            break;
        } else {
            field += c;
        }
    }
    // The last field has no comma after it, so it is added here, even when empty: "a,b," gives
    // three fields.
    fields.push_back(std::move(field));
    return true;
}

void Load(State& st) {
    // Asked by every translation, so the check that the tables are those of the root allocates
    // nothing.
    if (st.loaded && st.root == ContentPaths::ConfiguredRoot()) return;
    // Set before anything is read, so a missing folder or a bad file isn't tried again on every
    // lookup, only after Reset or a change of root.
    st.loaded = true;
    st.root = ContentPaths::ConfiguredRoot();
    const std::filesystem::path root = ContentPaths::Root();
    st.sources.clear();
    st.infos.clear();
    std::error_code error;
    const std::filesystem::path folder = root / "Localization";
    if (!std::filesystem::is_directory(folder, error)) return;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && entry.path().extension() == ".csv") {
            files.push_back("Localization/" + entry.path().filename().string());
        }
    }
    // Directory iteration has no set order; sorting fixes which file wins when two define the same
    // term.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        std::string text;
        try {
            text = ContentPaths::ReadFile(file);
        } catch (const std::exception& e) {
            Debug::LogError(e.what());
            // A file that can't be read is logged and left out, and the others still load.
            continue;
        }
        Source source;
        source.info.name = std::filesystem::path(file).stem().string();
        std::size_t at = 0;
        std::vector<std::string> row;
        if (!NextRecord(text, at, row) || row.size() < 2) {
            Debug::LogError("Localization: \"" + file + "\" has no header row naming its languages");
            continue;
        }
        source.info.languages.assign(row.begin() + 1, row.end());
        while (NextRecord(text, at, row)) {
            // A blank line parses as a single empty field, so this skips it along with rows that
            // name no term.
            if (row.empty() || row[0].empty()) continue;
            std::vector<std::string> texts(row.begin() + 1, row.end());
            // Short rows are padded with empty texts and extra cells are dropped: with three
            // languages, "ok,OK" becomes {"OK", "", ""}.
            texts.resize(source.info.languages.size());
            // A term repeated within one file keeps its last row.
            source.terms[row[0]] = std::move(texts);
        }
        st.infos.push_back(source.info);
        st.sources.push_back(std::move(source));
    }
}

// Reverses a UTF-8 text by code point; runs of ASCII digits keep their order when asked.
std::string ReverseForDisplay(const std::string& text, bool keepNumbers) {
    std::vector<std::string> points;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the code point takes; reversing whole code points
        // keeps each one valid UTF-8.
        if (c >= 0xF0) {
            n = 4;
        } else if (c >= 0xE0) {
            n = 3;
        } else if (c >= 0xC0) {
            n = 2;
        }
        // A sequence cut off by the end of the text is taken as far as it goes.
        n = std::min(n, text.size() - i);
        points.push_back(text.substr(i, n));
        i += n;
    }
    std::reverse(points.begin(), points.end());
    // The full reversal also turned the numbers round, so each run of digits is reversed once
    // more: "AB12" becomes "21BA", then "12BA".
    if (keepNumbers) {
        for (std::size_t i = 0; i < points.size();) {
            const auto isDigit = [&](std::size_t k) {
                return points[k].size() == 1 && points[k][0] >= '0' && points[k][0] <= '9';
            };
            if (!isDigit(i)) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < points.size() && isDigit(j)) ++j;
            std::reverse(points.begin() + static_cast<std::ptrdiff_t>(i),
                         points.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    std::string out;
    for (const std::string& p : points) out += p;
    return out;
}

}  // namespace

const std::string& LocalizationManager::CurrentLanguage() {
    return Get().current;
}

void LocalizationManager::SetCurrentLanguage(const std::string& language) {
    State& st = Get();
    // Setting the same language again raises no event, so listeners don't refresh for nothing.
    if (st.current == language) return;
    st.current = language;
    st.changed.Invoke();
}

Event<>& LocalizationManager::LanguageChanged() {
    return Get().changed;
}

std::string LocalizationManager::GetTranslation(const std::string& term, bool fixForRtl,
                                                bool ignoreNumbersInRtl,
                                                const std::string& overrideLanguage) {
    State& st = Get();
    Load(st);
    const std::string& language = overrideLanguage.empty() ? st.current : overrideLanguage;
    for (const Source& source : st.sources) {
        const auto column = std::find(source.info.languages.begin(), source.info.languages.end(), language);
        if (column == source.info.languages.end()) continue;
        const auto row = source.terms.find(term);
        if (row == source.terms.end()) continue;
        const std::string& text =
            row->second[static_cast<std::size_t>(column - source.info.languages.begin())];
        // An empty cell counts as untranslated, so a later source may still supply the text.
        if (text.empty()) continue;
        // The direction follows the language looked up, which may be the override rather than the
        // current one.
        return fixForRtl && IsRightToLeft(language) ? ReverseForDisplay(text, ignoreNumbersInRtl) : text;
    }
    return "Missing Translation: " + term;
}

const std::vector<LocalizationManager::LanguageSource>& LocalizationManager::Sources() {
    State& st = Get();
    Load(st);
    return st.infos;
}

bool LocalizationManager::IsRightToLeft(const std::string& language) {
    static const char* const rtl[] = {"Arabic", "Hebrew", "Persian", "Urdu"};
    return std::any_of(std::begin(rtl), std::end(rtl), [&](const char* l) { return language == l; });
}

void LocalizationManager::Reset() {
    State& st = Get();
    // Only marks the tables as stale; the next lookup reads them. The language goes back to
    // English without raising the change event, and its listeners stay subscribed.
    st.loaded = false;
    st.sources.clear();
    st.infos.clear();
    st.current = "English";
}

}  // namespace Smeltry
