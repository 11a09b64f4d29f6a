#pragma once

#include <string>
#include <utility>

#include "engine/data/content_exception.h"

// The failures of the lookups that configuration records build when they load. Each names the
// key's field within the record whose lookup refused it; the reader of the file being loaded adds
// the file and where in it the record sits.
namespace Grimhollow::Config::ContentKeyErrors {

// A key given twice in a list that feeds a lookup.
[[noreturn]] inline void ThrowDuplicate(const std::string& field, const std::string& key) {
    throw Smeltry::ContentException("", "", field,
                                    "An item with the same key has already been added. Key: " + key);
}

// Runs `init` for a part of the record being loaded that it holds in `member`: the field named by a
// content error it raises is put under the member.
template <class F>
void InitMember(const std::string& member, F&& init) {
    try {
        std::forward<F>(init)();
    } catch (const Smeltry::ContentException& e) {
        if (!e.File().empty()) throw;
        std::string path = member;
        if (!e.FieldPath().empty()) {
            if (e.FieldPath().front() != '[') path += '.';
            path += e.FieldPath();
        }
        throw Smeltry::ContentException("", e.ObjectPath(), path, e.Reason());
    }
}

}  // namespace Grimhollow::Config::ContentKeyErrors
