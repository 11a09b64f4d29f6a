#pragma once

#include <map>
#include <vector>

#include "core/config/button_prompt_collection.h"
#include "core/config/external_types.h"
#include "core/config/sprite_reference.h"
#include "engine/math/color.h"
#include "engine/object/ref.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Config {

struct GunSprite {
    int gunId = 0;
    SpriteReference sprite;

    int GunId() const { return gunId; }
    const SpriteReference& Sprite() const { return sprite; }
    static void Describe(Smeltry::TypeBuilder<GunSprite>& t);
};

struct PerkSprite {
    Config::PerkType perkType{};
    SpriteReference sprite;

    Config::PerkType PerkType() const { return perkType; }
    const SpriteReference& Sprite() const { return sprite; }
    static void Describe(Smeltry::TypeBuilder<PerkSprite>& t);
};

struct NpcIconInfo {
    Config::Npc npc{};
    SpriteReference sprite;
    Smeltry::Color color = Smeltry::Color::white();

    Config::Npc Npc() const { return npc; }
    const SpriteReference& Sprite() const { return sprite; }
    const Smeltry::Color& Color() const { return color; }
    static void Describe(Smeltry::TypeBuilder<NpcIconInfo>& t);
};

// The icons of guns, perks and characters, and the button-prompt sets of the controller models.
class IconLibrary {
    SMELTRY_TYPE(IconLibrary, void)
  public:
    static void Describe(Smeltry::TypeBuilder<IconLibrary>& t);

    // Builds every lookup from the lists; a key listed twice (or a controller model served by two
    // collections) fails.
    void Init();

    // Each is false with no sprite when the key has no entry.
    bool TryGetGunIcon(int gunId, SpriteReference& sprite) const;
    bool TryGetArcadeGunIcon(int gunId, SpriteReference& sprite) const;
    bool TryGetPerkIcon(PerkType perkType, SpriteReference& sprite) const;
    bool TryGetPerkImage(PerkType perkType, SpriteReference& sprite) const;
    bool TryGetNpcIcon(Npc npc, SpriteReference& sprite) const;
    // False and white when the character has no entry.
    bool TryGetNpcColor(Npc npc, Smeltry::Color& color) const;
    // False and null unless the controller model has a collection and it has the prompt type.
    bool TryGetButtonPrompt(Platform::ControllerType controllerType, ButtonPromptType type,
                            const ButtonPrompt*& prompt) const;

    std::vector<GunSprite> gunIconSprites;
    std::vector<GunSprite> arcadeGunIconSprites;
    std::vector<PerkSprite> perkIconSprites;
    std::vector<PerkSprite> perkImagesSprites;
    std::vector<NpcIconInfo> npcIconInfos;
    std::vector<Smeltry::Ref<ButtonPromptCollection>> buttonPrompts;

  private:
    std::map<int, SpriteReference> gunIcons;
    std::map<int, SpriteReference> arcadeGunIcons;
    std::map<Config::PerkType, SpriteReference> perkIcons;
    std::map<Config::Npc, NpcIconInfo> npcIcons;
    std::map<Config::PerkType, SpriteReference> perkImages;
    std::map<Platform::ControllerType, Smeltry::Ref<ButtonPromptCollection>> promptCollections;
};

}  // namespace Grimhollow::Config
