/*
 * Remembers which gun or perk a loadout icon stands for and reports when the pointer enters or
 * leaves it. Awake connects the hover button's two events to handlers that pass the change on
 * through OnHovered and switch the outline. Either Init replaces what the other set, so at most
 * one of gun and perk is held at a time.
 */
#include "hub/leaderboards/leaderboard_loadout_icon.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/startup/core_scene.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "foundation/widgets/hover_button.h"

namespace Grimhollow::Hub::Leaderboards {

void LeaderboardLoadoutIcon::Describe(Smeltry::TypeBuilder<LeaderboardLoadoutIcon>& t) {
    t.Field("hoverButton", &LeaderboardLoadoutIcon::hoverButton);
    t.Field("iconOutline", &LeaderboardLoadoutIcon::iconOutline);
    t.Field("iconImage", &LeaderboardLoadoutIcon::iconImage);
    t.Field("backgroundImage", &LeaderboardLoadoutIcon::backgroundImage);
}

void LeaderboardLoadoutIcon::Awake() {
    if (Utils::HoverButton* button = hoverButton.Get()) {
        entered = button->OnPointerEntered.Subscribe(this, &LeaderboardLoadoutIcon::HandlePointerEntered);
        exited = button->OnPointerExited.Subscribe(this, &LeaderboardLoadoutIcon::HandlePointerExited);
    }
    if (Smeltry::Trellin* outline = iconOutline.Get()) outline->SetActive(false);
}

// Ends both subscriptions, so the hover button no longer calls into this icon once it is
// destroyed.
void LeaderboardLoadoutIcon::OnDestroy() {
    entered.Unsubscribe();
    exited.Unsubscribe();
}

void LeaderboardLoadoutIcon::HandlePointerEntered() {
    OnHovered.Invoke(true, this);
    if (Smeltry::Trellin* outline = iconOutline.Get()) outline->SetActive(true);
}

void LeaderboardLoadoutIcon::HandlePointerExited() {
    OnHovered.Invoke(false, this);
    if (Smeltry::Trellin* outline = iconOutline.Get()) outline->SetActive(false);
}

// Keeps the address of the gun, not a copy, so the gun must outlive its use here.
void LeaderboardLoadoutIcon::Init(const Config::GunInfo& gun) {
    perkConfig = {};
    gunInfo = &gun;
    Config::SpriteReference sprite;
    // The lookup fills a local, and iconSprite changes only when a sprite was found.
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        library != nullptr && library->IconLibrary().TryGetGunIcon(gun.GunId(), sprite)) {
        iconSprite = sprite;
    }
}

// A null perk is allowed: it clears the gun and the perk and skips the lookup.
void LeaderboardLoadoutIcon::Init(Config::PerkConfig* perk) {
    gunInfo = nullptr;
    perkConfig = Smeltry::Ref<Config::PerkConfig>(perk);
    Config::SpriteReference sprite;
    if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        perk != nullptr && library != nullptr &&
        library->IconLibrary().TryGetPerkIcon(perk->PerkType(), sprite)) {
        iconSprite = sprite;
    }
}

void LeaderboardLoadoutIcon::SetIconColors(const Smeltry::Color& newIconColor,
                                           const Smeltry::Color& newBackgroundColor) {
    if (Smeltry::Image* image = iconImage.Get()) image->SetColor(newIconColor);
    if (Smeltry::Image* image = backgroundImage.Get()) image->SetColor(newBackgroundColor);
}

}  // namespace Grimhollow::Hub::Leaderboards
