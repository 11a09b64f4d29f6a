#pragma once

#include "engine/object/type_macro.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"

namespace Grimhollow::Config {
class BulletImpactDataLibrary;
}

namespace Grimhollow::Gameplay::Weapons {

// The sounds, particles and decals of bullets that stop on a surface. Stands in for the weapons
// room's service: it registers for the scene broadcasts and takes the content library's impact data
// as that one does, and plays nothing yet.
class BulletImpactService final : public Smeltry::Object {
    SMELTRY_TYPE(BulletImpactService, Smeltry::Object)

  public:
    BulletImpactService();

    Config::BulletImpactDataLibrary* ImpactDataLibrary() const { return impactDataLibrary.Get(); }

  private:
    Smeltry::Ref<Config::BulletImpactDataLibrary> impactDataLibrary;
};

}  // namespace Grimhollow::Gameplay::Weapons
