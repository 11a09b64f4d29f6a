#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// The hub's 3D gun models for the menus' previews, one per gun id. Stands in for the front end's
// component: it holds no models yet.
class WeaponRenderTargetLibrary : public Smeltry::Cogwork {
    SMELTRY_TYPE(WeaponRenderTargetLibrary, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<WeaponRenderTargetLibrary>&) {}
};

}  // namespace Grimhollow::Hub
