#pragma once

#include <string>

#include "core/config/gun_skins_config.h"
#include "core/config/npc.h"
#include "core/config/perk_type.h"
#include "core/config/unlock_type.h"
#include "core/config/vellum_dropdowns.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Grimhollow::Config {

// One unlockable reward, presented by a hub character. Only the payload member that matches
// `unlockType` is used.
class UnlockConfig : public Smeltry::Asset {
    SMELTRY_TYPE(UnlockConfig, Smeltry::Asset)

  public:
    // A new reward gets a GUID of its own; the one in its file replaces it when it is loaded.
    UnlockConfig();

    // The reward's identity in the save (not the GUID of the file that holds it).
    const std::string& Guid() const { return guid; }
    Config::UnlockType UnlockType() const { return unlockType; }
    // The mission configuration asset of a mission reward.
    const Smeltry::Ref<Smeltry::Asset>& MissionConfig() const { return missionConfig; }
    int GunId() const { return gunId; }
    int ToiletPaperAmount() const { return toiletPaperAmount; }
    Config::PerkType PerkType() const { return perkType; }
    const Smeltry::Ref<Config::GunSkinsConfig>& GunSkinsConfig() const { return gunSkinsConfig; }
    int GunSkinIndex() const { return gunSkinIndex; }
    const Utils::VellumDropdowns::DialogueLineDropDown& DialogueLine() const { return dialogueLine; }
    Config::Npc Npc() const { return npc; }

    bool IsMission() const { return unlockType == Config::UnlockType::Mission; }
    bool IsGun() const { return unlockType == Config::UnlockType::Gun; }
    bool IsToiletPaper() const { return unlockType == Config::UnlockType::ToiletPaper; }
    bool IsPerk() const { return unlockType == Config::UnlockType::Perk; }
    bool IsGunSkin() const { return unlockType == Config::UnlockType::GunSkin; }

    static void Describe(Smeltry::TypeBuilder<UnlockConfig>& t);

  private:
    std::string guid;
    Config::UnlockType unlockType = Config::UnlockType::Mission;
    Smeltry::Ref<Smeltry::Asset> missionConfig;
    int gunId = 0;
    int toiletPaperAmount = 0;
    Config::PerkType perkType = Config::PerkType::None;
    Smeltry::Ref<Config::GunSkinsConfig> gunSkinsConfig;
    int gunSkinIndex = 0;
    Utils::VellumDropdowns::DialogueLineDropDown dialogueLine;
    Config::Npc npc = Config::Npc::Brackenford;
};

}  // namespace Grimhollow::Config
