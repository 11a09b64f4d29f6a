#pragma once

#include "engine/data/asset.h"

namespace Grimhollow::Config {

// The base of the items the loadout and the arcade shop offer (guns, perks, shop upgrades).
class AbstractItemConfig : public Smeltry::Asset {
    SMELTRY_TYPE(AbstractItemConfig, Smeltry::Asset)

  protected:
    AbstractItemConfig() = default;
};

}  // namespace Grimhollow::Config
