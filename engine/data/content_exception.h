#pragma once

#include <string>

#include "engine/object/exceptions.h"

namespace Smeltry {

// A content file that cannot be loaded: malformed JSON, an unknown type or field, a value of the
// wrong kind, a reference that leads nowhere. The message names the file (relative to the content
// root), the object (its path of names in the file) and the field, so an author can find the
// fault; the parts are kept apart for callers that want them. A record's own check after its fields
// are read (a lookup refusing a key given twice) may raise one naming only the field within the
// record: the reader of the file fills in the file and where the record sits.
class ContentException : public Exception {
  public:
    ContentException(std::string file, std::string object, std::string field, std::string reason);
    const char* KindName() const noexcept override { return "ContentException"; }

    const std::string& File() const noexcept { return file_; }
    const std::string& ObjectPath() const noexcept { return object_; }
    const std::string& FieldPath() const noexcept { return field_; }
    const std::string& Reason() const noexcept { return reason_; }

  private:
    std::string file_;
    std::string object_;
    std::string field_;
    std::string reason_;
};

}  // namespace Smeltry
