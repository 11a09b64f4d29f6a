/*
 * Sets one of two audio switches on the gun's own scene object when injection completes. The
 * choice is made there once, so the fields must hold their values before injection.
 */
#include "combat/guns/gun_sound_switch.h"

#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {

void GunSoundSwitch::Describe(Smeltry::TypeBuilder<GunSoundSwitch>& t) {
    t.Inject("loadoutService", &GunSoundSwitch::loadoutService);
    t.Field("normalGunSwitch", &GunSoundSwitch::normalGunSwitch);
    t.Field("muzzleAttachmentExist", &GunSoundSwitch::muzzleAttachmentExist);
    t.Field("modifiedMuzzleGunSwitch", &GunSoundSwitch::modifiedMuzzleGunSwitch);
}

void GunSoundSwitch::HandleDependencyInjectionComplete() {
    const ILoadoutService* service = loadoutService.Get();
    // A missing service counts as having no perk, so the gun then gets the normal switch.
    const bool muffled =
        service != nullptr && service->HasPerk(Config::PerkType::RockSteady) && muzzleAttachmentExist;
    (muffled ? modifiedMuzzleGunSwitch : normalGunSwitch).SetValue(GetTrellin());
}

}  // namespace Grimhollow::Gameplay::Weapons
