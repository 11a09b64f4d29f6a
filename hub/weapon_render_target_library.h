#pragma once

#include <unordered_map>
#include <vector>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Transform;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Gameplay::Weapons {
class GunVisualsBehaviour;
}

namespace Grimhollow::Hub {

// The hub's gun models for the menus' live previews. Two stages, each filmed into a render target
// that menu images show: putting a gun on a stage moves its model there and sends the one it
// replaces back under the library, inactive. Models are moved, never made or destroyed.
class WeaponRenderTargetLibrary : public Smeltry::Cogwork {
    SMELTRY_TYPE(WeaponRenderTargetLibrary, Smeltry::Cogwork)

  public:
    struct WeaponItem {
        SMELTRY_TYPE(WeaponItem, void)

      public:
        static void Describe(Smeltry::TypeBuilder<WeaponItem>& t);

        int GunId() const { return gunId; }
        Smeltry::Trellin* Target() const { return target.Get(); }
        Gameplay::Weapons::GunVisualsBehaviour* GunVisualsBehaviour() const {
            return gunVisualsBehaviour.Get();
        }

        int gunId = 0;
        Smeltry::Ref<Smeltry::Trellin> target;
        Smeltry::Ref<Gameplay::Weapons::GunVisualsBehaviour> gunVisualsBehaviour;
    };

    static void Describe(Smeltry::TypeBuilder<WeaponRenderTargetLibrary>& t);

    // A negative skin index shows the gun's saved skin.
    void TryDisplayWeapon(int gunId, bool isMain, int skinIndex);
    // Applies the skin at the end of this frame, so every change made this frame is in by then.
    void RefreshGunSkin(int gunId, int skinIndex);
    bool ActivateItem(int gunId, Smeltry::Transform* parent, bool active);

    int PreviousMainGunId() const { return previousMainGunId; }
    int PreviousAltGunId() const { return previousAltGunId; }

    std::vector<WeaponItem> weaponItems;
    Smeltry::Ref<Smeltry::Transform> mainRoot;
    Smeltry::Ref<Smeltry::Transform> altRoot;

  protected:
    void Start() override;

  private:
    void BuildDictionary();
    const WeaponItem* FindItem(int gunId);
    Smeltry::Task<> ApplySkinAtEndOfFrame(int gunId, int skinIndex);

    int previousMainGunId = 0;
    int previousAltGunId = 0;
    std::unordered_map<int, std::size_t> gunItemsDictionary;
    bool hasDictionary = false;
};

}  // namespace Grimhollow::Hub
