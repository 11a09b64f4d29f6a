/*
 * Ties the names of a fixed loadout's two guns and two perks in authored files to their members.
 */
#include "core/config/override_loadout.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

void OverrideLoadout::Describe(Smeltry::TypeBuilder<OverrideLoadout>& t) {
    t.Field("primaryWeapon", &OverrideLoadout::primaryWeapon);
    t.Field("secondaryWeapon", &OverrideLoadout::secondaryWeapon);
    t.Field("perk1", &OverrideLoadout::perk1);
    t.Field("perk2", &OverrideLoadout::perk2);
}

}  // namespace Grimhollow::Save
