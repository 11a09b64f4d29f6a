/*
 * Teaches the player to take up the secondary gun and reload it, once per save. Exec hides the
 * gun, plays the intro and then waits on isDone, while the event handlers carry the lesson on. The
 * end of the intro brings the gun back and listens for a grab, a grab listens for a release and a
 * reload, a release goes back to waiting for a grab, and the reload starts the closing lines.
 * Finishing those, or leaving during them, stores the lesson as done.
 */
#include "story/tutorial/tutorial_node_switch_weapon.h"

#include "combat/guns/gun.h"
#include "core/save/save_game_data.h"
#include "core/save/tutorial_data.h"
#include "engine/async/waits.h"
#include "engine/reflect/type_registry.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"
#include "story/tutorial/audio_reminder.h"
#include "story/tutorial/tutorial_guns.h"

namespace Grimhollow::Tutorial {

TutorialNodeSwitchWeapon::TutorialNodeSwitchWeapon() = default;
TutorialNodeSwitchWeapon::~TutorialNodeSwitchWeapon() = default;

void TutorialNodeSwitchWeapon::Describe(Smeltry::TypeBuilder<TutorialNodeSwitchWeapon>& t) {
    t.Inject("gunBehaviourAccessService", &TutorialNodeSwitchWeapon::gunBehaviourAccessService);
    t.Inject("dialogueService", &TutorialNodeSwitchWeapon::dialogueService);
    t.Field("introVoLine", &TutorialNodeSwitchWeapon::introVoLine);
    t.Field("successVoLine", &TutorialNodeSwitchWeapon::successVoLine);
    t.Field("successVoPrimaryHandLine", &TutorialNodeSwitchWeapon::successVoPrimaryHandLine);
    t.Field("endingVo1Line", &TutorialNodeSwitchWeapon::endingVo1Line);
    t.Field("endingVo2Line", &TutorialNodeSwitchWeapon::endingVo2Line);
    t.Field("grabGunReminder", &TutorialNodeSwitchWeapon::grabGunReminder);
    t.Field("reGrabGunReminder", &TutorialNodeSwitchWeapon::reGrabGunReminder);
    t.Field("shotAndReloadReminder", &TutorialNodeSwitchWeapon::shotAndReloadReminder);
    t.Field("delayInBetweenLines", &TutorialNodeSwitchWeapon::delayInBetweenLines);
}

// Keeps the line's id alone, so the line object need not outlive the call; an index outside 0 to 4
// is ignored.
void TutorialNodeSwitchWeapon::SetDialogueLine(int index, const Dialogue::DialogueLine& line) {
    std::uint32_t* slots[] = {&introVoLine, &successVoLine, &successVoPrimaryHandLine, &endingVo1Line,
                              &endingVo2Line};
    if (index >= 0 && index < 5) *slots[index] = line.id;
}

Smeltry::Task<> TutorialNodeSwitchWeapon::Exec(Tarsk::Utils::AsyncActions::ActionContext) {
    Save::SaveGameData& save = *Save::SaveGameData::Instance();
    gun = SecondaryGun(gunBehaviourAccessService.Get());
    Gameplay::Weapons::Gun* secondary = gun.Get();
    // Checked before the gun is hidden, so a skipped lesson leaves it as it was.
    if (save.TutorialData().HasDoneTutorial(Save::TutorialItem::SwitchWeapon) || save.IsArcadeMode() ||
        secondary == nullptr) {
        co_return;
    }
    isDone = false;
    GunObject(*secondary)->SetActive(false);
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    const Dialogue::DialogueLine* intro = dialogue != nullptr ? dialogue->FindLine(introVoLine) : nullptr;
    // The callback may come after this node is gone; the reference then yields null, where a
    // captured this would dangle.
    const Smeltry::Ref<TutorialNodeSwitchWeapon> self(this);
    auto introEnded = [self] {
        if (TutorialNodeSwitchWeapon* step = self.Get()) step->HandleIntroEnded();
    };
    // With no service, no such line or a refused one, the end is reported by hand; otherwise the
    // gun would stay hidden and the wait would not end.
    if (intro == nullptr ||
        !dialogue->TryPlayDialogue(*intro, Dialogue::HeadsetAudioTarget(), true, {}, introEnded))
        introEnded();
    co_await WaitForFlag(this, isDone);
}

void TutorialNodeSwitchWeapon::HandleIntroEnded() {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    if (secondary == nullptr || isDone) return;
    GunObject(*secondary)->SetActive(true);
    if (Gameplay::AbstractHoldable* holdable = secondary->GunHoldable())
        grabbedSubscriptions.Add(
            holdable->OnGrabbed.Subscribe(this, &TutorialNodeSwitchWeapon::HandleGrabbed));
    StartIfIdle(grabGunReminder.Get());
}

void TutorialNodeSwitchWeapon::HandleGrabbed(Gameplay::GameplayHand*) {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    Gameplay::AbstractHoldable* holdable = secondary != nullptr ? secondary->GunHoldable() : nullptr;
    if (holdable == nullptr) return;
    // No grab is listened for while the gun is held; a release listens again.
    grabbedSubscriptions.Clear();
    StopNow(grabGunReminder.Get());
    AudioReminder* reGrab = reGrabGunReminder.Get();
    // A started reminder means a release came before, and the listener that heard it is still in
    // place from the earlier grab.
    if (reGrab != nullptr && reGrab->HasStarted()) {
        reGrab->StopReminder();
    } else {
        // A re-grab with no reminder running finds the release still heard: one listener each.
        releasedSubscriptions.Clear();
        releasedSubscriptions.Add(
            holdable->OnReleased.Subscribe(this, &TutorialNodeSwitchWeapon::HandleReleased));
    }
    StartIfIdle(shotAndReloadReminder.Get());
    reloadSubscriptions.Clear();
    reloadSubscriptions.Add(secondary->OnReload.Subscribe(this, &TutorialNodeSwitchWeapon::HandleReload));
}

void TutorialNodeSwitchWeapon::HandleReleased(Gameplay::GameplayHand*) {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    Gameplay::AbstractHoldable* holdable = secondary != nullptr ? secondary->GunHoldable() : nullptr;
    if (holdable == nullptr) return;
    grabbedSubscriptions.Clear();
    grabbedSubscriptions.Add(holdable->OnGrabbed.Subscribe(this, &TutorialNodeSwitchWeapon::HandleGrabbed));
    // A reload counts only while the gun is held, so its listener goes here and comes back with
    // the next grab.
    reloadSubscriptions.Clear();
    StopNow(shotAndReloadReminder.Get());
    StartIfIdle(reGrabGunReminder.Get());
}

void TutorialNodeSwitchWeapon::HandleReload() {
    Gameplay::Weapons::Gun* secondary = gun.Get();
    if (secondary == nullptr) return;
    // Dropped first, so that letting go of the gun or reloading again during the closing cannot
    // bring back the reminders or start a second closing.
    releasedSubscriptions.Clear();
    reloadSubscriptions.Clear();
    StopNow(shotAndReloadReminder.Get());
    cancellationTokenSource = std::make_unique<Smeltry::CancellationTokenSource>();
    PlayClosingDialogue().Forget(this);
}

Smeltry::Task<> TutorialNodeSwitchWeapon::SayAfterDelay(std::uint32_t lineId,
                                                        Smeltry::CancellationToken token) {
    // Runs on real time, so slow motion does not stretch the pause. An id without a line leaves
    // just the pause.
    co_await Smeltry::Delay(delayInBetweenLines, Smeltry::Clock::Unscaled, token).SuppressCancellationThrow();
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    const Dialogue::DialogueLine* line = dialogue != nullptr ? dialogue->FindLine(lineId) : nullptr;
    if (line != nullptr) co_await dialogue->ForceAsyncPlayDialogue(*line, Dialogue::HeadsetAudioTarget());
}

Smeltry::Task<> TutorialNodeSwitchWeapon::PlayClosingDialogue() {
    // Copied before the first wait, since OnDestroy resets the source that hands it out.
    const Smeltry::CancellationToken token = cancellationTokenSource->Token();
    co_await SayAfterDelay(successVoLine, token);
    Gameplay::Weapons::Gun* secondary = gun.Get();
    const Gameplay::IPlayerGunBehaviourAccessService* access = gunBehaviourAccessService.Get();
    const Gameplay::AbstractPlayerGunBehaviour* behaviour =
        access != nullptr ? access->GunBehaviour() : nullptr;
    const Gameplay::GameplayHand* primaryHand = behaviour != nullptr ? behaviour->PrimaryHand() : nullptr;
    // Looked at after the success line, so what counts is the hand holding the gun by then, not at
    // the reload. The cast makes the holdable a pointer to the base that the held item is compared
    // as.
    if (secondary != nullptr && primaryHand != nullptr && secondary->GunHoldable() != nullptr &&
        primaryHand->CurrentHeldItem() == static_cast<Gameplay::IHoldableItem*>(secondary->GunHoldable())) {
        co_await SayAfterDelay(successVoPrimaryHandLine, token);
    }
    co_await SayAfterDelay(endingVo1Line, token);
    co_await SayAfterDelay(endingVo2Line, token);
    // Set together with the save, with no wait between them, so OnDestroy does not find the lesson
    // half finished.
    isDone = true;
    Save::SaveGameData::Instance()->TutorialData().SetTutorialComplete(Save::TutorialItem::SwitchWeapon);
}

void TutorialNodeSwitchWeapon::OnDestroy() {
    // Gone during the closing lines (the mission left or restarted; the closing's source exists once
    // the reload was seen): the lesson was learnt, so it is stored as the finished closing would
    // have; the lines left are not said.
    if (cancellationTokenSource != nullptr && !isDone) {
        Save::SaveGameData::Instance()->TutorialData().SetTutorialComplete(Save::TutorialItem::SwitchWeapon);
    }
    // Comes after the check above, which reads it. From here on a late end of the intro finds the
    // lesson over.
    isDone = true;
    if (cancellationTokenSource != nullptr) cancellationTokenSource->Cancel();
    cancellationTokenSource.reset();
}

}  // namespace Grimhollow::Tutorial
