#pragma once

// Private to engine/data: included by its .cpp files only, so the JSON library stays out of every
// other translation unit.

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/type_registry.h"

namespace Smeltry::detail {

using Json = nlohmann::ordered_json;

// Deeper nesting than this (JSON brackets, records within records, children within children) is
// refused: content this deep is hostile or broken, and every reader here recurses.
inline constexpr int kMaxNesting = 64;
// The JSON itself may nest somewhat deeper: each level of objects takes two levels of brackets.
inline constexpr int kMaxJsonNesting = 160;
// Lists longer than this are refused before anything is allocated for them.
inline constexpr std::size_t kMaxListLength = 65536;

// Reads values of one content file into objects and records through the type registry, keeping
// track of where it is (object and field) so that every failure names them.
class ContentReader {
  public:
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    // Parses a file's text; refuses bad JSON and nesting deeper than kMaxNesting.
    Json Parse(const std::string& text) const;

    [[noreturn]] void Fail(const std::string& reason) const;
    // Refuses keys of `object` outside `allowed`.
    void ExpectKeys(const Json& object, std::initializer_list<const char*> allowed) const;
    const Json* Member(const Json& object, const char* key) const;
    std::string ReadString(const Json& object, const char* key, const std::string& fallback) const;

    // Sets the named fields (a JSON object) of an object whose most-derived registered type is
    // `type`, found at `mostDerived`.
    void ReadFields(const TypeInfo& type, void* mostDerived, const Json& fields, int depth = 0);
    // Sets one field of such an object, found by its dotted path through records ("damage.amount"),
    // as ReadFields would set it; the records along the path take their after-load look again.
    void ReadFieldAtPath(const TypeInfo& type, void* mostDerived, const std::string& path, const Json& value);

    // File-local ids, for references within the file.
    void AddId(const Json& id, Object* object);
    // Fills every reference to a file-local id, once the whole file has been built, then lets the
    // records that ask for it look at the finished file (OnContentLoaded).
    void ResolveReferences();

    // Where the reader is; failures name both.
    std::string object;
    std::string field;

  private:
    // The serialised field `name` of `type` or its bases, and where it sits in the object at
    // `mostDerived`; fails naming the type when there is none.
    void* FindSerialisedField(const TypeInfo& type, void* mostDerived, const std::string& name,
                              const FieldInfo*& found);
    // A record's check once its fields are set; what it refuses fails the file as a content error.
    void AfterLoad(const TypeInfo& type, void* mostDerived);
    // Refuses a number outside the range the field's description gives.
    void CheckRange(const FieldInfo& info, const void* address, const Json& json) const;
    void ReadValue(const ValueType& type, void* value, const Json& json, int depth);
    void ReadReference(const ValueType& type, void* value, const Json& json);
    long long ReadInteger(const ValueType& type, const Json& json) const;
    float ReadFloat(const Json& json) const;
    const TypeInfo& FindRecordType(const ValueType& type) const;

    struct PendingReference {
        void* value;
        const ValueType* type;
        std::string id;
        std::string object;
        std::string field;
    };

    // A record read from the file whose type wants to see the file once it is complete.
    struct PendingCheck {
        void* record;
        const TypeInfo* type;
        std::string object;
        std::string field;
    };

    std::string file_;
    // Raw pointers for the length of one synchronous load, while the objects cannot go away.
    std::unordered_map<std::string, Object*> ids_;
    std::vector<PendingReference> pending_;
    std::vector<PendingCheck> checks_;
};

// Appends to the reader's field path for the length of a scope.
class FieldScope {
  public:
    FieldScope(ContentReader& reader, const std::string& part, bool index = false);
    ~FieldScope() { reader_.field.resize(saved_); }
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

  private:
    ContentReader& reader_;
    std::size_t saved_;
};

}  // namespace Smeltry::detail
