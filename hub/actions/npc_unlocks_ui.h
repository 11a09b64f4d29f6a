/*
 * Puts one reward on a panel through an asynchronous task. ShowUnlock takes the reward and where
 * it came from, and its task stays open until HandleUnlocksConfirm is called and the panel has
 * faded. The private Show methods split the filling-in into source line, content and picture,
 * where the picture is either an icon or a gun's render texture. Beside the widgets, the panel
 * keeps a record of what it last showed, which callers read through the Shown accessors. The
 * public references have to be set before the first reward is shown.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/config/npc.h"
#include "core/config/sprite_reference.h"
#include "core/save/unlocks_data.h"
#include "engine/async/task.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Smeltry {
// Declared by name only, which is enough to hold a Ref. Code that calls into these widgets has to
// include their own headers, as the picture tests do for Image and RawImage.
class Button;
class CanvasGroup;
class Collider;
class Image;
class RawImage;
class RenderTexture;
class Text;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class LoadoutService;
class WeaponRenderTargetLibraryAccessService;
}  // namespace Grimhollow::Gameplay

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Config {
class UnlockConfig;
}

namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub::Actions {

// The world-space panel that shows one reward at a time while its character speaks, and waits for
// the player's confirm.
class NpcUnlocksUi : public Smeltry::Cogwork {
    SMELTRY_TYPE(NpcUnlocksUi, Smeltry::Cogwork)

  public:
    static constexpr const char* TASK_SOURCE_TEXT_LOCALIZATION_ID = "Menus/Mission Complete";
    static constexpr const char* TICKS_SOURCE_TEXT_LOCALIZATION_ID = "Menus/Achievements Complete";
    static constexpr const char* COURSE_SOURCE_TEXT_LOCALIZATION_ID = "Menus/Gun Range Course Complete";
    static constexpr float TICKS_SCALE_DURATION = 0.15f;

    static void Describe(Smeltry::TypeBuilder<NpcUnlocksUi>& t);

    // Completes once the player has confirmed and the panel has faded out; at once, showing
    // nothing, for a reward of nothing.
    Smeltry::Task<> ShowUnlock(Config::UnlockConfig* unlockConfig, Save::UnlockSource source,
                               std::string relatedGuid, Config::Npc overrideNpc = Config::Npc::None);
    // Ends the wait inside ShowUnlock. The fade still needs frames after this call, so a caller
    // lets those pass before showing the next reward.
    void HandleUnlocksConfirm();
    // The character whose portrait the last panel showed.
    Config::Npc ShownNpc() const { return shownNpc; }
    // What the last panel's pictures show, by sprite name: the character's portrait, the mission's
    // preview and the reward's icon (empty while the gun image shows the reward instead).
    const Config::SpriteReference& ShownNpcSprite() const { return shownNpcSprite; }
    // Left unset by a reward that is not a mission, even when a mission was shown just before it.
    const Config::SpriteReference& ShownMissionSprite() const { return shownMissionSprite; }
    const Config::SpriteReference& ShownIconSprite() const { return shownIconSprite; }

    // Wired from outside while the object is still inactive, so that they are in place when it
    // wakes.
    Smeltry::Ref<UI::CanvasAnimator> canvasAnimator;
    Smeltry::Ref<Smeltry::CanvasGroup> unlocksConfirmationCanvasGroup;
    Smeltry::Ref<Smeltry::Collider> canvasCollider;
    Smeltry::Ref<Smeltry::Text> sourceText;
    Smeltry::Ref<Smeltry::Text> mainText;
    Smeltry::Ref<Smeltry::Text> taskText;
    Smeltry::Ref<Smeltry::Text> unlockNameText;
    Smeltry::Ref<Smeltry::Text> unlockDescriptionText;
    Smeltry::Ref<Smeltry::Text> missionUnlockNameText;
    Smeltry::Ref<Smeltry::Text> missionUnlockAddressText;
    Smeltry::Ref<Smeltry::Text> missionNameShadowText;
    Smeltry::Ref<Smeltry::Text> missionAddressShadowText;
    Smeltry::Ref<Smeltry::Text> tpText;
    Smeltry::Ref<Smeltry::Trellin> iconBackground;
    Smeltry::Ref<Smeltry::Trellin> smallIconBackground;
    Smeltry::Ref<Smeltry::Trellin> leftAreaBox;
    // May stay empty: the test panel has no ticks and still shows rewards with a Custom source.
    std::vector<Smeltry::Ref<Smeltry::Trellin>> tickIcons;
    Smeltry::Ref<Smeltry::Button> equipButton;
    Smeltry::Ref<Smeltry::Button> unlocksConfirmButton;
    Smeltry::Ref<Smeltry::Image> npcImage;
    Smeltry::Ref<Smeltry::Image> missionImage;
    // Shares its place with weaponImage: for a given reward one of the two is enabled and the
    // other disabled.
    Smeltry::Ref<Smeltry::Image> iconImage;
    Smeltry::Ref<Smeltry::Image> iconBackgroundImage;
    Smeltry::Ref<Smeltry::RawImage> weaponImage;
    // Carries a gun reward and skins of the loadout's primary gun; altTexture carries skins of its
    // secondary gun.
    Smeltry::Ref<Smeltry::RenderTexture> mainTexture;
    Smeltry::Ref<Smeltry::RenderTexture> altTexture;
    // Fixed icons for rewards that have none of their own. Perks differ: theirs is looked up in
    // the icon library.
    Config::SpriteReference missionSprite;
    Config::SpriteReference perkSlotSprite;
    Config::SpriteReference shootingRangeSprite;
    Config::SpriteReference toiletPaperSprite;
    Config::SpriteReference exUpgradesSprite;
    Config::SpriteReference zombieHandsSprite;
    // Tints perk icons to a slightly warm light grey, about 0.81, 0.81, 0.78; the fixed icons are
    // drawn in plain white.
    Smeltry::Color perkIconColor = Smeltry::Color(206.0f / 255.0f, 206.0f / 255.0f, 200.0f / 255.0f, 1.0f);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void ShowSource(Save::UnlockSource source, const std::string& relatedGuid);
    void ShowContent(const Config::UnlockConfig& config);
    void ShowPicture(const Config::UnlockConfig& config);
    void ShowIcon(const Config::SpriteReference& sprite, const Smeltry::Color& color, bool withBackground);
    void ShowWeapon(int gunId, bool isMain, int skinIndex);

    // A shared_ptr can be destroyed while the animation type is only declared here, because its
    // deleter is fixed where the object is created. A unique_ptr would need the full type wherever
    // the panel is destroyed.
    std::shared_ptr<VORN::Tween::SequencedAnimation> ticksAnimation;
    Config::Npc shownNpc = Config::Npc::None;
    Config::SpriteReference shownNpcSprite;
    Config::SpriteReference shownMissionSprite;
    Config::SpriteReference shownIconSprite;
    // Not among the public references that a scene or test wires by hand; the picture tests run
    // InjectTo on the panel before the first reward.
    Smeltry::Ref<Gameplay::WeaponRenderTargetLibraryAccessService> weaponRenderTargetLibraryAccessService;
    Smeltry::Ref<Gameplay::LoadoutService> loadoutService;
};

}  // namespace Grimhollow::Hub::Actions
