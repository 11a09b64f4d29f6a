/*
 * Binds the magazine settings to their names in the data files and sets lower limits for the
 * counts.
 */
#include "core/config/magazine_config.h"

namespace Grimhollow::Config {

void MagazineConfig::Describe(Smeltry::TypeBuilder<MagazineConfig>& t) {
    t.Field("magazinePrefab", &MagazineConfig::magazinePrefab);
    t.Field("infiniteAmmo", &MagazineConfig::infiniteAmmo);
    t.Field("totalMagazines", &MagazineConfig::totalMagazines).Min(0);
    t.Field("extraMagazines", &MagazineConfig::extraMagazines).Min(0);
    // The pool needs at least one magazine, while the counts above may be 0.
    t.Field("magazinePoolSize", &MagazineConfig::magazinePoolSize).Min(1);
}

}  // namespace Grimhollow::Config
