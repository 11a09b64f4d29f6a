/*
 * Converts vectors to and from JSON by placing them in a small reflected struct with one field.
 * Both directions register that struct for the element type, then hand its type description to the
 * JSON utility.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_utility.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Utils {

// JSON arrays as the object {"Items": [...]}, the form remote configuration hands them over in.
struct JsonHelper {
    template <class T>
    static std::vector<T> FromJson(std::string_view json) {
        Wrapper<T> wrapper;
        Smeltry::JsonUtility::FromJsonOverwrite(json, Registered<T>(), &wrapper, {});
        // A member of a local is not moved implicitly on return; without the move the whole vector
        // would be copied.
        return std::move(wrapper.Items);
    }
    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
        Wrapper<T> wrapper{array};
        Smeltry::JsonUtility::WriteOptions options;
        options.prettyPrint = prettyPrint;
        return Smeltry::JsonUtility::ToJson(Registered<T>(), &wrapper, options);
    }

  private:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
        // This string is the JSON key, so changing it changes the format read and written.
        static void Describe(Smeltry::TypeBuilder<Wrapper>& t) { t.Field("Items", &Wrapper::Items); }
    };
    template <class T>
    static const Smeltry::TypeInfo& Registered() {
        return Smeltry::TypeRegistry::Instance().Register<Wrapper<T>>();
    }
};

}  // namespace Grimhollow::Utils
