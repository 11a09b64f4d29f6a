/*
 * Turns the authored icon lists into maps and answers lookups from them. Init has to run first:
 * until then the maps are empty and every lookup returns false. A lookup that finds no entry
 * resets its output to an empty sprite, white or null, so the caller is not left with an old
 * value. A key listed twice within one list makes Init throw, and the maps from an earlier Init
 * stay in use.
 */
#include "core/config/icon_library.h"

#include <string>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Config {

namespace {

// Gives a key's text for the error message: the registered name for an enum, the digits for a gun
// id. With `if constexpr` the branch not taken is not instantiated, so EnumName is never compiled
// for an int.
template <class K>
std::string KeyText(K key) {
    if constexpr (std::is_enum_v<K>) {
        return Smeltry::TypeRegistry::Instance().EnumName(key);
    } else {
        return std::to_string(key);
    }
}

template <class K, class V>
void Add(std::map<K, V>& map, K key, V value) {
    // emplace leaves the map alone when the key is already there and reports it in `second`.
    // Without this check the later entry would be dropped silently; instead, a second entry for
    // gun 3 throws a message ending in "Key: 3".
    if (!map.emplace(key, std::move(value)).second) {
        throw Smeltry::ArgumentException("An item with the same key has already been added. Key: " +
                                         KeyText(key));
    }
}

template <class K>
bool TryGetSprite(const std::map<K, SpriteReference>& map, K key, SpriteReference& sprite) {
    auto it = map.find(key);
    // The result tells a missing key from an entry whose own sprite is empty, which the sprite
    // alone could not.
    sprite = it == map.end() ? SpriteReference{} : it->second;
    return it != map.end();
}

}  // namespace

void GunSprite::Describe(Smeltry::TypeBuilder<GunSprite>& t) {
    t.Field("gunId", &GunSprite::gunId);
    t.Field("sprite", &GunSprite::sprite);
}

void PerkSprite::Describe(Smeltry::TypeBuilder<PerkSprite>& t) {
    t.Field("perkType", &PerkSprite::perkType);
    t.Field("sprite", &PerkSprite::sprite);
}

void NpcIconInfo::Describe(Smeltry::TypeBuilder<NpcIconInfo>& t) {
    t.Field("npc", &NpcIconInfo::npc);
    t.Field("sprite", &NpcIconInfo::sprite);
    t.Field("color", &NpcIconInfo::color);
}

void IconLibrary::Describe(Smeltry::TypeBuilder<IconLibrary>& t) {
    t.Field("gunIconSprites", &IconLibrary::gunIconSprites);
    t.Field("arcadeGunIconSprites", &IconLibrary::arcadeGunIconSprites);
    t.Field("perkIconSprites", &IconLibrary::perkIconSprites);
    t.Field("perkImagesSprites", &IconLibrary::perkImagesSprites);
    t.Field("npcIconInfos", &IconLibrary::npcIconInfos);
    t.Field("buttonPrompts", &IconLibrary::buttonPrompts);
}

void IconLibrary::Init() {
    // Built aside and swapped in whole, so a failed build leaves no half-filled lookup behind.
    IconLibrary built;
    // Uniqueness holds per map, so the same gun id may appear once here and once in the arcade
    // list.
    for (const auto& s : gunIconSprites) Add(built.gunIcons, s.gunId, s.sprite);
    for (const auto& s : arcadeGunIconSprites) Add(built.arcadeGunIcons, s.gunId, s.sprite);
    for (const auto& s : perkIconSprites) Add(built.perkIcons, s.perkType, s.sprite);
    for (const auto& info : npcIconInfos) Add(built.npcIcons, info.npc, info);
    for (const auto& s : perkImagesSprites) Add(built.perkImages, s.perkType, s.sprite);
    for (const auto& collection : buttonPrompts) {
        // An empty slot in the content is skipped, since the next line would dereference it.
        if (collection == nullptr) continue;
        // One collection can serve several controller types and is entered under each; two
        // collections that claim the same type make Add throw.
        for (auto type : collection->ControllerTypes()) Add(built.promptCollections, type, collection);
    }
    // Any duplicate has thrown by now, so the live maps change only after all the new ones are
    // complete. They are replaced and not added to, which lets Init run again without clashing
    // with its own earlier keys.
    gunIcons = std::move(built.gunIcons);
    arcadeGunIcons = std::move(built.arcadeGunIcons);
    perkIcons = std::move(built.perkIcons);
    npcIcons = std::move(built.npcIcons);
    perkImages = std::move(built.perkImages);
    promptCollections = std::move(built.promptCollections);
}

bool IconLibrary::TryGetGunIcon(int gunId, SpriteReference& sprite) const {
    return TryGetSprite(gunIcons, gunId, sprite);
}

bool IconLibrary::TryGetArcadeGunIcon(int gunId, SpriteReference& sprite) const {
    return TryGetSprite(arcadeGunIcons, gunId, sprite);
}

bool IconLibrary::TryGetPerkIcon(PerkType perkType, SpriteReference& sprite) const {
    return TryGetSprite(perkIcons, perkType, sprite);
}

bool IconLibrary::TryGetPerkImage(PerkType perkType, SpriteReference& sprite) const {
    return TryGetSprite(perkImages, perkType, sprite);
}

bool IconLibrary::TryGetNpcIcon(Npc npc, SpriteReference& sprite) const {
    auto it = npcIcons.find(npc);
    // The map keeps the whole NpcIconInfo, so this sprite and the colour from TryGetNpcColor come
    // from the same entry.
    sprite = it == npcIcons.end() ? SpriteReference{} : it->second.sprite;
    return it != npcIcons.end();
}

bool IconLibrary::TryGetNpcColor(Npc npc, Smeltry::Color& color) const {
    auto it = npcIcons.find(npc);
    color = it == npcIcons.end() ? Smeltry::Color::white() : it->second.color;
    return it != npcIcons.end();
}

bool IconLibrary::TryGetButtonPrompt(Platform::ControllerType controllerType, ButtonPromptType type,
                                     const ButtonPrompt*& prompt) const {
    prompt = nullptr;
    auto it = promptCollections.find(controllerType);
    if (it == promptCollections.end() || it->second == nullptr) return false;
    // A known controller type is not enough for success: the collection decides whether it has
    // this prompt.
    return it->second->TryGetButtonPrompt(type, prompt);
}

}  // namespace Grimhollow::Config
