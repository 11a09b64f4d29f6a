/*
 * Gives a new reward its identity and maps its members to the field names used in its asset file.
 */
#include "core/config/unlock_config.h"

#include "foundation/guid_reference/guid_reference_component.h"

namespace Grimhollow::Config {

UnlockConfig::UnlockConfig() : guid(Utils::GuidReference::NewGuid()) {}

void UnlockConfig::Describe(Smeltry::TypeBuilder<UnlockConfig>& t) {
    t.Field("guid", &UnlockConfig::guid);
    // The payload fields below are registered whatever the type is, so a file may fill several of
    // them and each is loaded.
    t.Field("unlockType", &UnlockConfig::unlockType);
    t.Field("missionConfig", &UnlockConfig::missionConfig);
    t.Field("gunId", &UnlockConfig::gunId);
    t.Field("toiletPaperAmount", &UnlockConfig::toiletPaperAmount);
    t.Field("perkType", &UnlockConfig::perkType);
    t.Field("gunSkinsConfig", &UnlockConfig::gunSkinsConfig);
    t.Field("gunSkinIndex", &UnlockConfig::gunSkinIndex);
    t.Field("dialogueLine", &UnlockConfig::dialogueLine);
    t.Field("npc", &UnlockConfig::npc);
}

}  // namespace Grimhollow::Config
