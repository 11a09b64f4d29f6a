#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Smeltry {

// Plain records as compact JSON, for files the game writes itself (the save file) and texts it is
// handed (remote configuration): the described fields in declaration order, base members first;
// enumerations as integers; lists as arrays. Engine-object references and maps are not written.
//
// Records held by std::shared_ptr may be shared between two places: each is written once, in a
// trailing "references" block of the top-level object, as {"id", "type": {"class", "ns", "asm"},
// "data"}, and every place that holds it writes {"id": n}. Reading restores one object per id.
//
// Reading is lenient about what is missing and strict about what is there: an absent key leaves
// the member as it was, an unknown key is ignored, but a value of the wrong JSON type, bad JSON,
// hostile nesting or a reference to a type the caller does not allow throws FormatException with
// the path of the offending key.
class JsonUtility {
  public:
    struct WriteOptions {
        bool prettyPrint = false;
        // The "asm" of the reference block's type names.
        std::string assemblyName = "Grimhollow";
    };
    struct ReadOptions {
        // Which registered types a reference-block entry may create; by default any registered
        // type that derives from the declared one. Outside input should name its few types.
        std::function<bool(const TypeInfo& type)> mayCreate;
    };

    static std::string ToJson(const TypeInfo& type, const void* value, const WriteOptions& options);
    template <class T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        WriteOptions options;
        options.prettyPrint = prettyPrint;
        return ToJson(Describe<T>(), &value, options);
    }

    static void FromJsonOverwrite(std::string_view json, const TypeInfo& type, void* value,
                                  const ReadOptions& options);
    template <class T>
    static void FromJsonOverwrite(std::string_view json, T& value, const ReadOptions& options = {}) {
        FromJsonOverwrite(json, Describe<T>(), &value, options);
    }
    template <class T>
    static T FromJson(std::string_view json, const ReadOptions& options = {}) {
        T value{};
        FromJsonOverwrite(json, value, options);
        return value;
    }

    // The deepest nesting of arrays and objects a text may have.
    static constexpr int kMaxNesting = 64;

  private:
    template <class T>
    static const TypeInfo& Describe() {
        const TypeInfo* type = TypeRegistry::Instance().Find<T>();
        if (type == nullptr) throw InvalidOperationException(TypeNameOf<T>() + " is not a registered type");
        return *type;
    }
};

}  // namespace Smeltry
