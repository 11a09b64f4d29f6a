#pragma once

#include <string>

#include "core/config/slot_type.h"
#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class Image;
class RawImage;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Config {
class GunInfo;
}
namespace Grimhollow::Gameplay {
class WeaponRenderTargetLibraryAccessService;
}
namespace Grimhollow::Save {
class GunSkinSetInventoryItem;
}

namespace Grimhollow::Hub {

// Cycles the shown gun through the skins the player has unlocked. The choice is kept in the gun's
// saved entry and written with the next save of the record.
class GunSkinToggleButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(GunSkinToggleButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<GunSkinToggleButton>& t);

    void SetGunId(int id);
    void TryEnableButton();
    void HandleClicked();
    // The skin after `current` that the set has unlocked, wrapping round once; `current` when there
    // is none.
    static int NextUnlockedSkin(int current, int skinCount, const Save::GunSkinSetInventoryItem& skinSet);

    Smeltry::Button* Button() const { return button.Get(); }
    bool HasSkins() const { return hasSkins; }

    Smeltry::Ref<Gameplay::WeaponRenderTargetLibraryAccessService> weaponRenderTargetLibraryAccessService;
    Smeltry::Ref<Smeltry::Button> button;
    Smeltry::Ref<Smeltry::Image> buttonImage;
    Smeltry::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    Utils::VellumDropdowns::WiseEvent skinChangeEvent;
    Utils::VellumDropdowns::WiseEvent buttonDisabledEvent;

  protected:
    // Awake, not Start: every Awake of a scene runs before any Start, so the skin changes before the
    // preview, which listens from its Start, reads the new name.
    void Awake() override;

  private:
    int gunId = 0;
    bool hasSkins = false;
};

// The item selector's big picture of the browsed item: a gun's model on its stage with its skin
// button, or a perk's image, under the slot's label.
class LoadoutPreview : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutPreview, Smeltry::Cogwork)

  public:
    static constexpr const char* MAIN_GUN_TEXT_LOCALIZATION_ID = "Menus/Main";
    static constexpr const char* SECONDARY_GUN_TEXT_LOCALIZATION_ID = "Menus/Special";
    static constexpr const char* UNEQUIPPED_TEXT_LOCALIZATION_ID = "Menus/Unequipped";
    static constexpr const char* PERK1_TEXT_LOCALIZATION_ID = "Menus/Perk 1";
    static constexpr const char* PERK2_TEXT_LOCALIZATION_ID = "Menus/Perk 2";

    static void Describe(Smeltry::TypeBuilder<LoadoutPreview>& t);

    void UpdateWeaponPreview(const Config::GunInfo& info, UI::Loadout::SlotType type);
    void UpdatePerkPreview(UI::Loadout::SlotType type, const std::string& perkName,
                           const Config::SpriteReference& perkImage);
    void TryUpdateWeaponNameFromGunSkins();
    void SkinToggleButtonPressed();
    void RefreshTranlations();

    const Config::SpriteReference& PerkSprite() const { return perkSprite; }

    Smeltry::Event<> OnGunSkinChanged;

    Smeltry::Ref<Gameplay::WeaponRenderTargetLibraryAccessService> weaponRenderTargetLibraryAccessService;
    Smeltry::Ref<Smeltry::Text> typeText;
    Smeltry::Ref<Smeltry::RawImage> weaponImageMain;
    Smeltry::Ref<Smeltry::RawImage> weaponImageSecondary;
    Smeltry::Ref<Smeltry::Text> nameText;
    Smeltry::Ref<Smeltry::Image> perkImage;
    Smeltry::Ref<Smeltry::Trellin> personaliseButtonHolder;
    Smeltry::Ref<GunSkinToggleButton> gunSkinToggleButton;

  protected:
    void Start() override;

  private:
    const Config::GunInfo* currentGunInfo = nullptr;
    UI::Loadout::SlotType currentSlotType = UI::Loadout::SlotType::PrimaryGunSlot;
    Config::SpriteReference perkSprite;
};

}  // namespace Grimhollow::Hub
