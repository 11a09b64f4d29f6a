#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Utils {

// A dictionary that survives being written as a record: its serialised form is two parallel lists,
// refreshed just before it is written and turned back into entries just after it is read. Register
// each SerializableDictionary<K, V> used in a record with the record's room.
template <class TKey, class TValue>
class SerializableDictionary : public std::map<TKey, TValue> {
  public:
    void OnBeforeSerialize() {
        keys.clear();
        values.clear();
        for (const auto& [k, v] : *this) {
            keys.push_back(k);
            values.push_back(v);
        }
    }
    void OnAfterDeserialize() {
        this->clear();
        if (keys.size() != values.size()) {
            throw Smeltry::Exception(
                "there are " + std::to_string(keys.size()) + " keys and " + std::to_string(values.size()) +
                " values after deserialization. Make sure that both key and value types are "
                "serializable.");
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!this->emplace(keys[i], values[i]).second) {
                throw Smeltry::ArgumentException("An item with the same key has already been added.");
            }
        }
    }

    static void Describe(Smeltry::TypeBuilder<SerializableDictionary>& t) {
        t.Field("keys", &SerializableDictionary::keys);
        t.Field("values", &SerializableDictionary::values);
    }

  private:
    std::vector<TKey> keys;
    std::vector<TValue> values;
};

}  // namespace Grimhollow::Utils
