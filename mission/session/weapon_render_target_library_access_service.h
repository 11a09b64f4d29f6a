#pragma once

#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "hub/weapon_render_target_library.h"

namespace Grimhollow::Gameplay {

// The hub's and the range's gun preview models, for the menus that show them.
class WeaponRenderTargetLibraryAccessService final : public Smeltry::Object {
    SMELTRY_TYPE(WeaponRenderTargetLibraryAccessService, Smeltry::Object)

  public:
    explicit WeaponRenderTargetLibraryAccessService(Hub::WeaponRenderTargetLibrary* library)
        : library(library) {}

    Hub::WeaponRenderTargetLibrary* Library() const { return library.Get(); }

  private:
    Smeltry::Ref<Hub::WeaponRenderTargetLibrary> library;
};

}  // namespace Grimhollow::Gameplay
