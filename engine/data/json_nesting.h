#pragma once

#include <string_view>

namespace Smeltry::detail {

// Whether a JSON text nests arrays and objects at most `limit` deep. Brackets are counted before
// parsing, so hostile nesting is refused cheaply, whatever a parser would make of it.
inline bool JsonNestingWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace Smeltry::detail
