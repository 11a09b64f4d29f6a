#pragma once

#include <functional>

#include "combat/guns/gun.h"
#include "engine/async/task.h"
#include "engine/async/waits.h"
#include "engine/object/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"
#include "story/tutorial/audio_reminder.h"

namespace Grimhollow::Tutorial {

// What the tutorial steps share: the player's guns, a wait on a step's flag that a destroyed step
// releases, and stopping a reminder with a callback that only reaches a step still alive.

inline Gameplay::Weapons::Gun* PrimaryGun(const Gameplay::IPlayerGunBehaviourAccessService* access) {
    const Gameplay::AbstractPlayerGunBehaviour* behaviour =
        access != nullptr ? access->GunBehaviour() : nullptr;
    return behaviour != nullptr ? behaviour->PrimaryGun() : nullptr;
}

inline Gameplay::Weapons::Gun* SecondaryGun(const Gameplay::IPlayerGunBehaviourAccessService* access) {
    const Gameplay::AbstractPlayerGunBehaviour* behaviour =
        access != nullptr ? access->GunBehaviour() : nullptr;
    return behaviour != nullptr ? behaviour->SecondaryGun() : nullptr;
}

// The object that shows the gun: its hand-position object, or the gun's own when it has none.
inline Smeltry::Trellin* GunObject(Gameplay::Weapons::Gun& gun) {
    Smeltry::Transform* shown = gun.GunObject() != nullptr ? gun.GunObject() : gun.GetTransform();
    return shown->GetTrellin();
}

// Polls `flag` of `owner` once a frame; the owner's destruction ends the wait.
template <class Owner>
Smeltry::Task<> WaitForFlag(Owner* owner, const bool& flag) {
    const Smeltry::Ref<Owner> self(owner);
    const bool* watched = &flag;
    const auto raised = [self, watched] { return self.Get() == nullptr || *watched; };
    co_await Smeltry::WaitUntil(raised);
}

// Stops the reminder and runs `then` when it has finished (at once without a reminder), as long as
// `owner` still lives.
template <class Owner>
void StopThen(AudioReminder* reminder, Owner* owner, std::function<void()> then) {
    const Smeltry::Ref<Owner> self(owner);
    auto guarded = [self, then = std::move(then)] {
        if (self.Get() != nullptr) then();
    };
    if (reminder == nullptr) {
        guarded();
        return;
    }
    reminder->StopReminder(std::move(guarded));
}

// Stops the reminder at once, cutting its line, when it runs.
inline void StopNow(AudioReminder* reminder) {
    if (reminder != nullptr && reminder->HasStarted()) reminder->StopReminder();
}

// Plays the line from the player's head, cutting what plays, and runs `ended` when it has ended
// (at once when there is no such line), as long as `owner` still lives.
template <class Owner>
void PlayThen(Dialogue::DialogueService* dialogue, std::uint32_t lineId, Owner* owner,
              std::function<void()> ended) {
    const Smeltry::Ref<Owner> self(owner);
    auto guarded = [self, ended = std::move(ended)] {
        if (self.Get() != nullptr && ended) ended();
    };
    const Dialogue::DialogueLine* line = dialogue != nullptr ? dialogue->FindLine(lineId) : nullptr;
    if (line == nullptr ||
        !dialogue->TryPlayDialogue(*line, Dialogue::HeadsetAudioTarget(), true, {}, guarded))
        guarded();
}

inline void StartIfIdle(AudioReminder* reminder) {
    if (reminder != nullptr && !reminder->HasStarted()) reminder->StartReminder();
}

}  // namespace Grimhollow::Tutorial
