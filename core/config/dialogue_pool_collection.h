#pragma once

#include <vector>

#include "core/config/dialogue_pool.h"
#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// A set of dialogue pools: the hub's, the global gameplay pools and each mission's own. The pools'
// order and position live here for the whole run; loading the record starts every pool afresh.
class DialoguePoolCollection : public Smeltry::Asset {
    SMELTRY_TYPE(DialoguePoolCollection, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<DialoguePoolCollection>& t);

    std::vector<Dialogue::DialoguePool>& Pools() { return pools; }
    const std::vector<Dialogue::DialoguePool>& Pools() const { return pools; }

    void OnAfterDeserialize();

    std::vector<Dialogue::DialoguePool> pools;
};

}  // namespace Grimhollow::Config
