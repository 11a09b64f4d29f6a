/*
 * Declares the two parts of perk choice: an option that changes the edited slot on a click, and
 * the panel that draws that slot and reacts to its changes. The panel's Init sets the slot and
 * passes it on to the options, so call it rather than the options' own Init. Both share ownership
 * of the slots and treat unset references as absent parts.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/config/sprite_reference.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Text;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Utils {
class HoverButton;
}
namespace Grimhollow::Config {
class PerkConfig;
}
namespace Grimhollow::Save {
class InventoryItem;
class LoadoutSlot;
}  // namespace Grimhollow::Save

namespace Grimhollow::Hub {

class LoadoutPreview;

// One option of the perk panel: a perk, or none when it has no perk configuration. The perk the
// other slot holds is disabled here, so no perk sits in both slots.
class LoadoutPerkOptionButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutPerkOptionButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LoadoutPerkOptionButton>& t);

    // Call again whenever the edited slot changes; the option keeps both slots from the last call.
    void Init(std::shared_ptr<Save::LoadoutSlot> perkSlot);
    void Refresh();
    void RefreshPerkUnlocked();
    void RefreshPerkEquipped();
    void EquipPerk();
    void HandleHoverStarted();
    void HandleHoverEnded();

    bool IsUnlocked() const { return isUnlocked; }

    // Carries a null configuration when the option for no perk is hovered, so listeners must
    // accept null.
    Smeltry::Event<Config::PerkConfig*> OnPerkHovered;

    Smeltry::Ref<Config::PerkConfig> perkConfig;
    Smeltry::Ref<Smeltry::Trellin> buttonOutline;
    Smeltry::Ref<Smeltry::Trellin> otherSlotEquippedOutline;
    Smeltry::Ref<Smeltry::Trellin> buttonCurrentSlotEquippedBackground;
    Smeltry::Ref<Smeltry::Trellin> buttonOtherSlotEquippedBackground;
    Smeltry::Ref<Smeltry::Trellin> newPerkIcon;
    Smeltry::Ref<Smeltry::Trellin> perk1EquippedIndicator;
    Smeltry::Ref<Smeltry::Trellin> perk2EquippedIndicator;
    // Must be set before Awake, the one place that adds the click and hover listeners to it.
    Smeltry::Ref<Utils::HoverButton> hoverButton;
    Utils::VellumDropdowns::WiseEvent perkEquipSound;
    Utils::VellumDropdowns::WiseEvent perkUnequipSound;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<Save::LoadoutSlot> currentPerkSlot;
    std::shared_ptr<Save::LoadoutSlot> otherPerkSlot;
    Smeltry::Color defaultDisabledColor = Smeltry::Color::white();
    // Worked out by RefreshPerkUnlocked; until then clicks and hovers are ignored.
    bool isUnlocked = false;
};

// The selector's page for a perk slot: one option per perk and one for none. Every change of the
// edited slot is written to disk at once.
class LoadoutPerkPanel : public Smeltry::Cogwork {
    SMELTRY_TYPE(LoadoutPerkPanel, Smeltry::Cogwork)

  public:
    // Given to the preview as it is, while the panel's own text is translated.
    static constexpr const char* UNEQUIPPED_TEXT = "Unequipped";
    static constexpr const char* PERK_1_SLOT_TEXT_LOCALIZATION_ID = "Menus/Perk 1";
    static constexpr const char* PERK_2_SLOT_TEXT_LOCALIZATION_ID = "Menus/Perk 2";

    static void Describe(Smeltry::TypeBuilder<LoadoutPerkPanel>& t);

    void Init(std::shared_ptr<Save::LoadoutSlot> perkSlot);
    // Follows the slot: it also records the perk that CurrentPerkConfig returns.
    void RefreshCurrentPerk(const std::shared_ptr<Save::InventoryItem>& item);
    // Draws only, so a hovered perk can be shown without becoming CurrentPerkConfig.
    void RefreshCurrentPerk(Config::PerkConfig* perk);
    void HandlePerkEquipped(std::shared_ptr<Save::InventoryItem> oldItem,
                            std::shared_ptr<Save::InventoryItem> newItem);
    void RefreshPerkButtons();
    void RefreshTranslations();

    Config::PerkConfig* CurrentPerkConfig() const { return currentPerkConfig.Get(); }
    // Belongs to the perk last drawn, which may be a hovered one, and is empty for none.
    const Config::SpriteReference& EquippedPerkSprite() const { return equippedPerkSprite; }

    Smeltry::Ref<Smeltry::Sprite> nullPerkSprite;
    Smeltry::Ref<LoadoutPreview> loadoutPreview;
    std::vector<Smeltry::Ref<LoadoutPerkOptionButton>> loadoutPerkButtons;
    Smeltry::Ref<Smeltry::Image> equippedPerkIcon;
    Smeltry::Ref<Smeltry::Text> equippedPerkName;
    Smeltry::Ref<Smeltry::Text> equippedPerkDescription;
    Smeltry::Ref<Smeltry::Text> perkSlotIndicator;
    Smeltry::Ref<Smeltry::Trellin> currentSlotEquippedBackground;
    Smeltry::Ref<Smeltry::Trellin> otherSlotEquippedBackground;
    Smeltry::Ref<Smeltry::Trellin> otherSlotEquippedOutline;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<Save::LoadoutSlot> currentPerkSlot;
    std::shared_ptr<Save::LoadoutSlot> otherPerkSlot;
    Smeltry::Ref<Config::PerkConfig> currentPerkConfig;
    Config::SpriteReference equippedPerkSprite;
    // Icon colour read in Awake and put back after black has marked a perk of the other slot.
    Smeltry::Color defaultPerkIconColor = Smeltry::Color::white();
    Smeltry::Subscriptions slotSubscription;
    // Kept apart from the slot's subscription so that Init can drop each one just before it is
    // renewed.
    Smeltry::Subscriptions buttonSubscriptions;
};

// The saved perk slot other than `slot`: perk slot 2 for perk slot 1, else perk slot 1.
std::shared_ptr<Save::LoadoutSlot> OtherPerkSlotOf(const std::shared_ptr<Save::LoadoutSlot>& slot);

}  // namespace Grimhollow::Hub
