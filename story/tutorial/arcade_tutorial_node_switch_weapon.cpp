/*
 * Drives the lesson through event handlers: Exec sets it going, then waits on two flags that the
 * handlers raise. The end of the intro line starts the listening for a grab, a grab starts the
 * listening for a reload and a release, and a release goes back to listening for a grab. A reload
 * closes all of these subscriptions. hasReloaded doubles as the off switch, because the handlers
 * for these events return early once a reload or the step's destruction has set it.
 */
#include "story/tutorial/arcade_tutorial_node_switch_weapon.h"

#include "combat/enemies/zombie_rig.h"
#include "engine/reflect/type_registry.h"
#include "mission/flow/combat_service.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/player_belt.h"
#include "mission/session/i_player_belt_access_service.h"
#include "mission/world/elevator.h"
#include "story/tutorial/tutorial_guns.h"
#include "story/tutorial/tutorial_zombie.h"

namespace Grimhollow::Tutorial {

void ArcadeTutorialNodeSwitchWeapon::Describe(Smeltry::TypeBuilder<ArcadeTutorialNodeSwitchWeapon>& t) {
    t.Inject("gunBehaviourAccessService", &ArcadeTutorialNodeSwitchWeapon::gunBehaviourAccessService);
    t.Inject("dialogueService", &ArcadeTutorialNodeSwitchWeapon::dialogueService);
    t.Inject("beltService", &ArcadeTutorialNodeSwitchWeapon::beltService);
    t.Inject("combatService", &ArcadeTutorialNodeSwitchWeapon::combatService);
    t.Field("introVoLine", &ArcadeTutorialNodeSwitchWeapon::introVoLine);
    t.Field("reGrabVoLineVoLine", &ArcadeTutorialNodeSwitchWeapon::reGrabVoLineVoLine);
    t.Field("shootAndReloadVoLine", &ArcadeTutorialNodeSwitchWeapon::shootAndReloadVoLine);
    t.Field("outroVoLine", &ArcadeTutorialNodeSwitchWeapon::outroVoLine);
    t.Field("grabGunReminder", &ArcadeTutorialNodeSwitchWeapon::grabGunReminder);
    t.Field("reGrabGunReminder", &ArcadeTutorialNodeSwitchWeapon::reGrabGunReminder);
    t.Field("shotAndReloadReminder", &ArcadeTutorialNodeSwitchWeapon::shotAndReloadReminder);
    t.Field("zombieRig", &ArcadeTutorialNodeSwitchWeapon::zombieRig);
    t.Field("elevator", &ArcadeTutorialNodeSwitchWeapon::elevator);
}

// Keeps just the line's id and ignores an index outside 0 to 3.
void ArcadeTutorialNodeSwitchWeapon::SetDialogueLine(int index, const Dialogue::DialogueLine& line) {
    std::uint32_t* slots[] = {&introVoLine, &reGrabVoLineVoLine, &shootAndReloadVoLine, &outroVoLine};
    if (index >= 0 && index < 4) *slots[index] = line.id;
}

Smeltry::Task<> ArcadeTutorialNodeSwitchWeapon::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    gun = SecondaryGun(gunBehaviourAccessService.Get());
    // Without a secondary gun the step completes at once, before it plays a line or subscribes to
    // anything.
    if (gun.Get() == nullptr) co_return;
    PlayThen(dialogueService.Get(), introVoLine, this, [this] { HandleIntroEnded(); });
    const Smeltry::Ref<ArcadeTutorialNodeSwitchWeapon> self(this);
    // Captures a Ref because the step can be destroyed while the coroutine waits; the Ref then
    // yields null and the wait ends. Otherwise both flags must be up, in whichever order they
    // rise.
    const auto complete = [self] {
        const ArcadeTutorialNodeSwitchWeapon* step = self.Get();
        return step == nullptr || (step->hasReloaded && step->isZombieKilled);
    };
    co_await Smeltry::WaitUntil(complete);
}

// Also runs when the intro line is unknown, since PlayThen then calls back directly, so the lesson
// goes on without a voice.
void ArcadeTutorialNodeSwitchWeapon::HandleIntroEnded() {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    if (secondary == nullptr || hasReloaded) return;
    const Gameplay::IPlayerBeltAccessService* belts = beltService.Get();
    if (Gameplay::PlayerBelt* belt = belts != nullptr ? belts->Belt() : nullptr) belt->EnableHolster();
    GunObject(*secondary)->SetActive(true);
    if (Gameplay::AbstractHoldable* holdable = secondary->GunHoldable())
        grabbedSubscriptions.Add(
            holdable->OnGrabbed.Subscribe(this, &ArcadeTutorialNodeSwitchWeapon::HandleGrabbed));
    StartIfIdle(grabGunReminder.Get());
}

void ArcadeTutorialNodeSwitchWeapon::HandleGrabbed(Gameplay::GameplayHand*) {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    Gameplay::AbstractHoldable* holdable = secondary != nullptr ? secondary->GunHoldable() : nullptr;
    if (hasReloaded || holdable == nullptr) return;
    // One grab is enough until the next release, which subscribes again.
    grabbedSubscriptions.Clear();
    isGunGrabbed = true;
    StopNow(grabGunReminder.Get());
    StopNow(reGrabGunReminder.Get());
    // This subscription outlasts a release, so a second grab finds it in place; adding another
    // would run HandleReleased twice for one release.
    if (releasedSubscriptions.Empty())
        releasedSubscriptions.Add(
            holdable->OnReleased.Subscribe(this, &ArcadeTutorialNodeSwitchWeapon::HandleReleased));
    // First grab only: picking the gun up again must not spawn a second zombie.
    if (!isDoorOpen) {
        zombieKilled = SpawnTutorialZombie(zombieRig.Get(), combatService.Get(), this, [this] {
            isZombieKilled = true;
            zombieKilled.Unsubscribe();
        });
        if (Gameplay::Elevator* lift = elevator.Get()) lift->OpenBackDoors();
        isDoorOpen = true;
    }
    // Cleared on release and added back here, so a reload counts only while the gun is held.
    reloadSubscriptions.Add(
        secondary->OnReload.Subscribe(this, &ArcadeTutorialNodeSwitchWeapon::HandleReload));
    // The flags are checked when the line ends, as the gun may have been let go or reloaded while
    // it played.
    PlayThen(dialogueService.Get(), shootAndReloadVoLine, this, [this] {
        if (isGunGrabbed && !hasReloaded) StartIfIdle(shotAndReloadReminder.Get());
    });
}

void ArcadeTutorialNodeSwitchWeapon::HandleReleased(Gameplay::GameplayHand*) {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    Gameplay::AbstractHoldable* holdable = secondary != nullptr ? secondary->GunHoldable() : nullptr;
    if (hasReloaded || holdable == nullptr) return;
    // Must be set before PlayThen, which runs its callback right away if the line is unknown, and
    // that callback reads the flag.
    isGunGrabbed = false;
    grabbedSubscriptions.Add(
        holdable->OnGrabbed.Subscribe(this, &ArcadeTutorialNodeSwitchWeapon::HandleGrabbed));
    reloadSubscriptions.Clear();
    StopNow(shotAndReloadReminder.Get());
    PlayThen(dialogueService.Get(), reGrabVoLineVoLine, this, [this] {
        if (!isGunGrabbed && !hasReloaded) StartIfIdle(reGrabGunReminder.Get());
    });
}

void ArcadeTutorialNodeSwitchWeapon::HandleReload() {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    if (hasReloaded || secondary == nullptr) return;
    grabbedSubscriptions.Clear();
    releasedSubscriptions.Clear();
    reloadSubscriptions.Clear();
    // Comes before the outro because a reminder stopped in mid-line stops the dialogue on the
    // headset target, which the outro uses too.
    StopNow(shotAndReloadReminder.Get());
    PlayThen(dialogueService.Get(), outroVoLine, this, {});
    hasReloaded = true;
}

void ArcadeTutorialNodeSwitchWeapon::OnDestroy() {
    // Not a completion: it makes a handler that is still called return at its guard. Exec's wait
    // ends through its null Ref instead.
    hasReloaded = true;
}

}  // namespace Grimhollow::Tutorial
