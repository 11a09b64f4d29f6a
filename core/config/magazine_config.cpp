#include "core/config/magazine_config.h"

namespace Grimhollow::Config {

void MagazineConfig::Describe(Smeltry::TypeBuilder<MagazineConfig>& t) {
    t.Field("magazinePrefab", &MagazineConfig::magazinePrefab);
    t.Field("infiniteAmmo", &MagazineConfig::infiniteAmmo);
    t.Field("totalMagazines", &MagazineConfig::totalMagazines);
    t.Field("extraMagazines", &MagazineConfig::extraMagazines);
    t.Field("magazinePoolSize", &MagazineConfig::magazinePoolSize);
}

}  // namespace Grimhollow::Config
