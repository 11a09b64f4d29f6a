#pragma once

#include "core/config/external_types.h"
#include "engine/data/asset.h"
#include "engine/runtime/ref.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Save {

// A fixed loadout written into a mission's configuration. The weapons are gun configuration
// records; only the data lives here.
struct OverrideLoadout {
    Smeltry::Ref<Smeltry::Asset> primaryWeapon;
    Smeltry::Ref<Smeltry::Asset> secondaryWeapon;
    Config::PerkType perk1{};
    Config::PerkType perk2{};

    static void Describe(Smeltry::TypeBuilder<OverrideLoadout>& t);
};

}  // namespace Grimhollow::Save
