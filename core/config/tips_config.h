#pragma once

#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/object/type_macro.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

// Localisation keys of the tips the level summary picks from (translated under "Menus/").
class TipsConfig : public Smeltry::Asset {
    SMELTRY_TYPE(TipsConfig, Smeltry::Asset)
  public:
    static void Describe(Smeltry::TypeBuilder<TipsConfig>& t);

    const std::vector<std::string>& Tips() const { return tips; }

    std::vector<std::string> tips;
};

}  // namespace Grimhollow::Config
