#pragma once

#include "core/config/sprite_reference.h"
#include "engine/event/event.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Image;
class Trellin;
}  // namespace Smeltry
namespace Grimhollow::Config {
class GunInfo;
class PerkConfig;
}  // namespace Grimhollow::Config
namespace Grimhollow::Utils {
class HoverButton;
}

namespace Grimhollow::Hub::Leaderboards {

// One gun or perk of a board row's loadout, outlined while the pointer is on it.
class LeaderboardLoadoutIcon : public Smeltry::Cogwork {
    SMELTRY_TYPE(LeaderboardLoadoutIcon, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<LeaderboardLoadoutIcon>& t);

    void Init(const Config::GunInfo& gunInfo);
    void Init(Config::PerkConfig* perkConfig);
    void SetIconColors(const Smeltry::Color& newIconColor, const Smeltry::Color& newBackgroundColor);

    // The gun shown, or null; lives as long as the content library.
    const Config::GunInfo* GunInfo() const { return gunInfo; }
    Config::PerkConfig* PerkConfig() const { return perkConfig.Get(); }
    // The icon sprite last found for what the icon shows.
    const Config::SpriteReference& IconSprite() const { return iconSprite; }

    Smeltry::Event<bool, LeaderboardLoadoutIcon*> OnHovered;

    Smeltry::Ref<Utils::HoverButton> hoverButton;
    Smeltry::Ref<Smeltry::Trellin> iconOutline;
    Smeltry::Ref<Smeltry::Image> iconImage;
    Smeltry::Ref<Smeltry::Image> backgroundImage;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void HandlePointerEntered();
    void HandlePointerExited();

    const Config::GunInfo* gunInfo = nullptr;
    Smeltry::Ref<Config::PerkConfig> perkConfig;
    Config::SpriteReference iconSprite;
    Smeltry::Subscription entered;
    Smeltry::Subscription exited;
};

}  // namespace Grimhollow::Hub::Leaderboards
