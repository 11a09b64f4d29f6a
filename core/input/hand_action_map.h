#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Core::Input {

// One hand action: the action of the left controller and of the right one.
struct HandActionMapping {
    SMELTRY_TYPE(HandActionMapping, void)
  public:
    static void Describe(Smeltry::TypeBuilder<HandActionMapping>& t);

    // The key hash; two mappings are equal when their hashes are.
    std::int32_t GetHashCode() const;
    bool operator==(const HandActionMapping& other) const {
        return this == &other || GetHashCode() == other.GetHashCode();
    }

    std::string key;
    int leftAction = 0;
    int rightAction = 0;
};

// Which action each hand reads for a hand action, shared by the hands of a rig.
class HandActionMap : public Smeltry::Asset {
    SMELTRY_TYPE(HandActionMap, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<HandActionMap>& t);

    // Rebuilds the lookup from the mappings. Throws ArgumentException when two keys hash alike.
    void Init();
    const std::vector<HandActionMapping>& Mappings() const { return mappings; }
    // False, and `mapping` untouched, for a hash the map lacks.
    bool TryGetMapping(std::int32_t hash, HandActionMapping& mapping) const;

    std::vector<HandActionMapping> mappings;

  private:
    std::unordered_map<std::int32_t, HandActionMapping> handActionDictionary;
};

}  // namespace Grimhollow::Core::Input
