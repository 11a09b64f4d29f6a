/*
 * Fills one leaderboard row from its data and names the loadout icon under the pointer in a
 * tooltip. Populate notes whose row it is, derives two colours from that, writes the texts and
 * deals out the icon slots. HandleIconHovered derives the same colours again, so icons return to
 * the look Populate gave them; it hears of the pointer through the subscriptions made in Awake.
 * The tooltip keeps its item name and target, so it can be translated again and can follow the
 * target. References that are not set are skipped.
 */
#include "hub/leaderboards/leaderboard_row.h"

#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/perk_config.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "hub/leaderboards/leaderboard_loadout_icon.h"
#include "hub/leaderboards/leaderboard_row_data.h"

namespace Grimhollow::Hub::Leaderboards {

// Registers the two references by name; the sprite, item name and target are run-time state and
// stay out.
void LeaderboardLoadoutHoveredPanel::Describe(Smeltry::TypeBuilder<LeaderboardLoadoutHoveredPanel>& t) {
    t.Field("itemIcon", &LeaderboardLoadoutHoveredPanel::itemIcon);
    t.Field("itemNameText", &LeaderboardLoadoutHoveredPanel::itemNameText);
}

void LeaderboardLoadoutHoveredPanel::Init(const Config::SpriteReference& iconSprite,
                                          const std::string& itemName) {
    // Stored before RefreshTranslation, which builds its key from this field.
    currentItemName = itemName;
    itemSprite = iconSprite;
    RefreshTranslation();
}

void LeaderboardLoadoutHoveredPanel::SetTargetTransform(Smeltry::Transform* newTargetTransform) {
    targetTransform = Smeltry::Ref<Smeltry::Transform>(newTargetTransform);
    // Places the panel at once, so it is not seen at its old position before the next LateUpdate.
    // With a null target it stays where it is.
    LateUpdate();
}

void LeaderboardLoadoutHoveredPanel::RefreshTranslation() {
    // Before the first Init there is no name to build a key from, so the text is left alone.
    // Afterwards a name such as "Foo" is looked up as "Menus/Foo".
    if (currentItemName.empty()) return;
    if (Smeltry::Text* text = itemNameText.Get()) {
        text->SetText(Utils::LocalizationUtils::GetTranslation("Menus/" + currentItemName));
    }
}

void LeaderboardLoadoutHoveredPanel::LateUpdate() {
    if (Smeltry::Transform* target = targetTransform.Get()) GetTransform()->SetPosition(target->Position());
}

void LeaderboardRow::Describe(Smeltry::TypeBuilder<LeaderboardRow>& t) {
    t.Field("background", &LeaderboardRow::background);
    t.Field("rankText", &LeaderboardRow::rankText);
    t.Field("usernameText", &LeaderboardRow::usernameText);
    t.Field("scoreText", &LeaderboardRow::scoreText);
    t.Field("loadoutIcons", &LeaderboardRow::loadoutIcons);
    t.Field("iconBackgroundImages", &LeaderboardRow::iconBackgroundImages);
    t.Field("hoveredPanel", &LeaderboardRow::hoveredPanel);
    t.Field("hoveredPanelTransform", &LeaderboardRow::hoveredPanelTransform);
    t.Field("primaryColor", &LeaderboardRow::primaryColor);
    t.Field("secondaryColor", &LeaderboardRow::secondaryColor);
    t.Field("disabledColor", &LeaderboardRow::disabledColor);
    t.Field("overrideLocalPlayerColors", &LeaderboardRow::overrideLocalPlayerColors);
    t.Field("primaryOverrideColor", &LeaderboardRow::primaryOverrideColor);
    t.Field("secondaryOverrideColor", &LeaderboardRow::secondaryOverrideColor);
}

void LeaderboardRow::Awake() {
    for (const auto& iconRef : loadoutIcons) {
        if (LeaderboardLoadoutIcon* icon = iconRef.Get()) {
            // The returned subscriptions are kept in the row, tying the hover calls to its
            // lifetime.
            iconHovers.push_back(icon->OnHovered.Subscribe(this, &LeaderboardRow::HandleIconHovered));
        }
    }
}

// The colour of texts and icons. With the default colours another player's row is white on black
// and the local player's is black on white; with the override on, the local row is black on mid
// grey.
Smeltry::Color LeaderboardRow::FirstColor() const {
    if (!isLocalPlayer) return primaryColor;
    return overrideLocalPlayerColors ? primaryOverrideColor : secondaryColor;
}

// The background's counterpart to FirstColor. Both must branch alike, or text and background could
// end up in the same colour.
Smeltry::Color LeaderboardRow::SecondColor() const {
    if (!isLocalPlayer) return secondaryColor;
    return overrideLocalPlayerColors ? secondaryOverrideColor : primaryColor;
}

void LeaderboardRow::Populate(const LeaderboardRowData& leaderboardRowData) {
    // Set before the colours are asked for, since FirstColor and SecondColor read it.
    isLocalPlayer = leaderboardRowData.IsLocal();
    rowRank = leaderboardRowData.UserRank();
    const Smeltry::Color first = FirstColor();
    const Smeltry::Color second = SecondColor();
    const bool arcade = Save::SaveGameData::Instance()->IsArcadeMode();
    // Holds the finished strings, so one loop can treat the three texts alike. In arcade mode a
    // score of "1200" reads "1200 PTS".
    const std::pair<Smeltry::Text*, std::string> texts[] = {
        {rankText.Get(), "#" + std::to_string(rowRank)},
        {usernameText.Get(), leaderboardRowData.UserDisplayName()},
        {scoreText.Get(), leaderboardRowData.Score() + (arcade ? ARCADE_MODE_SCORE_SUFFIX : "")},
    };
    for (const auto& [text, value] : texts) {
        if (text == nullptr) continue;
        text->SetText(value);
        text->SetColor(first);
    }
    if (Smeltry::Image* image = background.Get()) image->SetColor(second);

    // Slots fill from the last one backwards, guns before perks; what does not fit is left out.
    int slot = static_cast<int>(loadoutIcons.size()) - 1;
    // Takes the slot counter by reference and uses up one slot per call. With five slots, two guns
    // and two perks, slots 4 and 3 get the guns, 2 and 1 the perks, and slot 0 is left for the
    // loop that hides the rest.
    auto fill = [&](auto&& init) {
        if (slot < 0) return;
        if (LeaderboardLoadoutIcon* icon = loadoutIcons[static_cast<std::size_t>(slot)].Get()) {
            init(*icon);
            icon->SetIconColors(first, second);
            icon->GetTrellin()->SetActive(true);
        }
        // The backgrounds pair with the icons by index, but their list may be shorter.
        if (static_cast<std::size_t>(slot) < iconBackgroundImages.size()) {
            if (Smeltry::Image* image = iconBackgroundImages[static_cast<std::size_t>(slot)].Get()) {
                image->GetTrellin()->SetActive(true);
            }
        }
        --slot;
    };
    for (const Config::GunInfo* gun :
         {leaderboardRowData.PrimaryGunConfig(), leaderboardRowData.SecondaryGunConfig()}) {
        // A missing gun takes no slot, so the next item moves up into its place.
        if (gun != nullptr) fill([gun](LeaderboardLoadoutIcon& icon) { icon.Init(*gun); });
    }
    for (const auto& perkRef : leaderboardRowData.PerkConfigs()) {
        if (Config::PerkConfig* perk = perkRef.Get())
            fill([perk](LeaderboardLoadoutIcon& icon) { icon.Init(perk); });
    }
    // Hides what was not filled. This matters when a row is populated again with fewer items, as
    // the earlier icons would otherwise stay visible.
    for (; slot >= 0; --slot) {
        const auto index = static_cast<std::size_t>(slot);
        if (LeaderboardLoadoutIcon* icon = loadoutIcons[index].Get()) icon->GetTrellin()->SetActive(false);
        if (index < iconBackgroundImages.size()) {
            if (Smeltry::Image* image = iconBackgroundImages[index].Get())
                image->GetTrellin()->SetActive(false);
        }
    }
}

void LeaderboardRow::HandleIconHovered(bool isHovered, LeaderboardLoadoutIcon* hovered) {
    LeaderboardLoadoutHoveredPanel* panel = hoveredPanel.Get();
    const Smeltry::Color first = FirstColor();
    const Smeltry::Color second = SecondColor();
    if (!isHovered) {
        if (panel != nullptr) panel->GetTrellin()->SetActive(false);
        // Resets every icon, because entering one has recoloured the others too.
        for (const auto& icon : loadoutIcons) {
            if (icon) icon->SetIconColors(first, second);
        }
        return;
    }
    if (panel != nullptr) {
        // Moved before it is switched on, so it appears in the right place.
        panel->SetTargetTransform(hoveredPanelTransform.Get());
        panel->GetTrellin()->SetActive(true);
        Config::SpriteReference sprite;
        Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
        // The null checks come first, as the lookup reads through both pointers. A gun is tried
        // before a perk, and the panel is filled only when a lookup has supplied the sprite.
        if (library != nullptr && hovered->GunInfo() != nullptr &&
            library->IconLibrary().TryGetGunIcon(hovered->GunInfo()->GunId(), sprite)) {
            panel->Init(sprite, hovered->GunInfo()->DisplayName());
        } else if (library != nullptr && hovered->PerkConfig() != nullptr &&
                   library->IconLibrary().TryGetPerkIcon(hovered->PerkConfig()->PerkType(), sprite)) {
            panel->Init(sprite, hovered->PerkConfig()->DisplayName());
        }
    }
    // The icons not under the pointer dim their image; their backgrounds stay.
    for (const auto& icon : loadoutIcons) {
        // Each enter event recolours all icons, so going straight from one to another needs no
        // reset in between.
        if (icon) icon->SetIconColors(icon.Get() == hovered ? first : disabledColor, second);
    }
}

}  // namespace Grimhollow::Hub::Leaderboards
