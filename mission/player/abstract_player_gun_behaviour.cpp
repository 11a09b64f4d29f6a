/*
 * Creates guns, keeps each beside its own list of subscriptions, and answers what the guns and the
 * pause menu report. Init should run before the first CreateGun, because the perk flag it sets is
 * read while a gun is being made. A gun gets its services either at once in CreateGun or, if the
 * container was not there yet, when injection completes. Handedness is compared with the saved
 * option on each resume, and a mismatch moves the held items across through SwapHands.
 */
#include "mission/player/abstract_player_gun_behaviour.h"

#include <fmt/format.h>

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/weapons/ammo.h"
#include "core/config/content_library.h"
#include "core/config/gun_config.h"
#include "core/config/gun_info.h"
#include "core/config/perk_type.h"
#include "core/input/input_consumer.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/di/dependency_container.h"
#include "foundation/update/distributive_update_system.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/player/player_belt.h"
#include "mission/player/player_gun_auto_reload_behaviour.h"

namespace Grimhollow::Gameplay {

using Weapons::Gun;

void AbstractPlayerGunBehaviour::Describe(Smeltry::TypeBuilder<AbstractPlayerGunBehaviour>& t) {
    t.Field("rightHand", &AbstractPlayerGunBehaviour::rightHand);
    t.Field("leftHand", &AbstractPlayerGunBehaviour::leftHand);
    t.Field("belt", &AbstractPlayerGunBehaviour::belt);
    t.Field("inputConsumer", &AbstractPlayerGunBehaviour::inputConsumer);
    t.Inject("dependencyContainer", &AbstractPlayerGunBehaviour::dependencyContainer);
}

void AbstractPlayerGunBehaviour::HandleDependencyInjectionComplete() {
    for (const auto& entry : guns) InjectGun(entry.Get());
}

// Does nothing while the container is missing, which lets CreateGun call it at a time when
// injection has not happened yet.
void AbstractPlayerGunBehaviour::InjectGun(Gun* gun) {
    Sockwell::DependencyContainer* container = dependencyContainer.Get();
    if (container == nullptr || gun == nullptr) return;
    container->InjectToTrellin(gun->GetTrellin(), true);
    if (Weapons::MagazineReloader* reloader = gun->Reloader())
        container->InjectToTrellin(reloader->GetTrellin(), true);
}

// Without a pause menu there is no resume to listen to, and without a loadout the perk flag keeps
// its value of false.
void AbstractPlayerGunBehaviour::Init(Save::ILoadout* loadout, Platform::HandType) {
    if (UI::PauseMenu::PauseMenu* menu = UI::PauseMenu::PauseMenu::Instance()) {
        gunSubscriptions.Add(menu->OnResume.Subscribe(this, &AbstractPlayerGunBehaviour::RefreshPrimaryHand));
    }
    if (loadout != nullptr) hasAutoReloadPerk = loadout->HasPerkEquipped(Config::PerkType::Apprentice);
}

// Finds the configuration for the level saved for this gun and passes it to the other overload. If
// level 3 is saved and the gun has no entry for it, the exception reads "Cannot get config for
// level 3. It doesn't exist".
Gun* AbstractPlayerGunBehaviour::CreateGun(int gunId) {
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr)
        throw Smeltry::InvalidOperationException("There is no content library to make guns from");
    const Config::GunInfo& info = library->GunLibrary().GetGunInfo(gunId);
    const int level = Save::SaveGameData::Instance()->GunData().GetGunLevel(gunId);
    Config::GunConfig* config = nullptr;
    // A lookup that reports success but leaves a null config counts as a miss too, since the
    // pointer is dereferenced below.
    if (!info.TryGetConfigForLevel(level, config) || config == nullptr) {
        throw Smeltry::InvalidOperationException(fmt::format(kNoConfigForLevelFormat, level));
    }
    return CreateGun(*config);
}

// The right hand's transform is passed for every gun, whichever hand will hold it, so rightHand
// must be set before this call.
Gun* AbstractPlayerGunBehaviour::CreateGun(const Config::GunConfig& gunConfig) {
    Gun* gun = gunConfig.InstantiateGun<Gun>(*rightHand->GetTransform());
    if (gun == nullptr) {
        throw Smeltry::InvalidOperationException(
            fmt::format("The gun object of gun {0} has no gun component at its root", gunConfig.GunId()));
    }
    if (hasAutoReloadPerk) {
        gun->GetTrellin()->AddComponent<PlayerGunAutoReloadBehaviour>()->Init(
            Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem::Rank::Lowest, gun);
    }
    // The gun and its subscription list are added together: index i in one vector has to mean the
    // same gun in the other, and RemoveGun depends on that.
    guns.emplace_back(gun);
    // This reference points into the vector, so nothing called before the last Add may create or
    // remove another gun.
    Smeltry::Subscriptions& handlers = perGunSubscriptions.emplace_back();
    gun->Init(belt.Get(), &gunConfig);
    InjectGun(gun);
    // The handlers are hooked after Init and injection, so an activation raised during those two
    // calls does not show the reloader.
    handlers.Add(gun->OnActivated.Subscribe(this, &AbstractPlayerGunBehaviour::HandleGunActivated));
    handlers.Add(gun->OnDeactivated.Subscribe(this, &AbstractPlayerGunBehaviour::HandleGunDeactivated));
    handlers.Add(gun->OnAmmoFired.Subscribe(this, &AbstractPlayerGunBehaviour::HandleAnyGunFired));
    return gun;
}

// Only the first match is taken out, and a gun that is not listed changes nothing. The gun itself
// is not destroyed, and primaryGun and secondaryGun keep their values.
void AbstractPlayerGunBehaviour::RemoveGun(Gun* gun) {
    for (std::size_t i = 0; i < guns.size(); ++i) {
        if (guns[i].Get() != gun) continue;
        perGunSubscriptions[i].Clear();
        guns.erase(guns.begin() + static_cast<std::ptrdiff_t>(i));
        perGunSubscriptions.erase(perGunSubscriptions.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void AbstractPlayerGunBehaviour::HandleGunActivated(Gun* gun) {
    Weapons::MagazineReloader* reloader = gun->Reloader();
    if (gun->CanBeReloaded() && reloader != nullptr && reloader->HasAmmoLeft()) reloader->Show(-1);
}

void AbstractPlayerGunBehaviour::HandleGunDeactivated(Gun* gun) {
    if (Weapons::MagazineReloader* reloader = gun->Reloader()) reloader->Hide();
}

void AbstractPlayerGunBehaviour::HandleAnyGunFired(Weapons::Ammo* ammo) {
    OnAnyGunFired.Invoke(ammo);
}

// Both items are noted before either hand lets go, because Release empties the hand, and both
// hands are empty before either grabs. With a gun in the right hand and nothing in the left, the
// left hand is given the gun and the right stays empty.
void AbstractPlayerGunBehaviour::SwapHands() {
    GameplayHand* right = rightHand.Get();
    GameplayHand* left = leftHand.Get();
    IHoldableItem* formerRightItem = right->CurrentHeldItem();
    IHoldableItem* formerLeftItem = left->CurrentHeldItem();
    right->Release();
    left->Release();
    if (formerRightItem != nullptr) left->Grab(formerRightItem, true);
    if (formerLeftItem != nullptr) right->Grab(formerLeftItem, true);
    // The roles change last, so handlers that run during the releases and grabs still see the
    // former primary hand.
    std::swap(primaryHand, secondaryHand);
}

void AbstractPlayerGunBehaviour::RefreshPrimaryHand() {
    const Platform::HandType dominant = Save::SaveGameData::Instance()->OptionsData().DominantHand();
    const GameplayHand* primary = primaryHand.Get();
    // The hands swap only when the primary hand is the one opposite to the option: with Right
    // chosen and the left hand primary this is true, and once they agree another resume changes
    // nothing.
    const bool wrongSide = (dominant == Platform::HandType::Right && primary == leftHand.Get()) ||
                           (dominant == Platform::HandType::Left && primary == rightHand.Get());
    if (wrongSide) SwapHands();
}

void AbstractPlayerGunBehaviour::HandlePrimaryHandReleased(IHoldableItem* item) {
    Gun* primary = primaryGun.Get();
    if (primary == nullptr) return;
    AbstractHoldable* holdable = primary->GunHoldable();
    // The null test comes first so that a null item does not match a gun that has no holdable.
    if (item != nullptr && item == static_cast<IHoldableItem*>(holdable)) {
        // Parked in the holster while the secondary gun is out; no hand may take it from there.
        primary->GetTransform()->SetParent(belt->SecondaryWeaponSlot(), false);
        if (holdable != nullptr) holdable->SetEnabled(false);
        return;
    }
    // The secondary gun was let go: the primary gun comes back to the dominant hand.
    if (holdable == nullptr) return;
    holdable->SetEnabled(true);
    // The grab is not instant, so the gun travels to the hand over the following updates.
    if (GameplayHand* hand = primaryHand.Get()) hand->Grab(holdable, false);
}

}  // namespace Grimhollow::Gameplay
