/*
 * Turns the elevator's events into sounds. Awake subscribes one handler to each of six events, and
 * each handler posts straight away without keeping any state, so the sounds follow the order in
 * which the elevator raises its events. The music and the motor start once the front doors have
 * finished closing, not when a move begins; reaching a floor posts the bell and the motor's stop.
 */
#include "mission/world/elevator_audio.h"

namespace Grimhollow::Gameplay {

void ElevatorAudio::Describe(Smeltry::TypeBuilder<ElevatorAudio>& t) {
    t.Field("elevator", &ElevatorAudio::elevator);
    t.Field("frontDoors", &ElevatorAudio::frontDoors);
    t.Field("backDoors", &ElevatorAudio::backDoors);
    t.Field("musicAudioCenter", &ElevatorAudio::musicAudioCenter);
    t.Field("doorsOpenEvent", &ElevatorAudio::doorsOpenEvent);
    t.Field("doorsCloseEvent", &ElevatorAudio::doorsCloseEvent);
    t.Field("bellArriveEvent", &ElevatorAudio::bellArriveEvent);
    t.Field("musicEvent", &ElevatorAudio::musicEvent);
    t.Field("moveStartEvent", &ElevatorAudio::moveStartEvent);
    t.Field("moveStopEvent", &ElevatorAudio::moveStopEvent);
}

// The elevator reference must be set before this runs. Without it nothing is subscribed, and since
// no later step tries again, the component stays silent.
void ElevatorAudio::Awake() {
    Elevator* cabin = elevator.Get();
    if (cabin == nullptr) return;
    cabinSubscriptions.Add(
        cabin->OnFrontDoorStartOpening.Subscribe(this, &ElevatorAudio::HandleFrontDoorStartOpening));
    cabinSubscriptions.Add(
        cabin->OnFrontDoorStartClosing.Subscribe(this, &ElevatorAudio::HandleFrontDoorStartClosing));
    cabinSubscriptions.Add(
        cabin->OnBackDoorStartOpening.Subscribe(this, &ElevatorAudio::HandleBackDoorStartOpening));
    cabinSubscriptions.Add(
        cabin->OnBackDoorStartClosing.Subscribe(this, &ElevatorAudio::HandleBackDoorStartClosing));
    cabinSubscriptions.Add(
        cabin->OnFrontDoorFinishedClosing.Subscribe(this, &ElevatorAudio::HandleFrontDoorFinishedClosing));
    cabinSubscriptions.Add(cabin->OnFloorReached.Subscribe(this, &ElevatorAudio::HandleFloorReached));
}

void ElevatorAudio::HandleFrontDoorStartOpening() {
    doorsOpenEvent.Post(frontDoors.Get());
}

void ElevatorAudio::HandleFrontDoorStartClosing() {
    doorsCloseEvent.Post(frontDoors.Get());
}

void ElevatorAudio::HandleBackDoorStartOpening() {
    doorsOpenEvent.Post(backDoors.Get());
}

void ElevatorAudio::HandleBackDoorStartClosing() {
    doorsCloseEvent.Post(backDoors.Get());
}

// The back doors have no counterpart to this, so closing them posts only the door sound. No move
// is checked for either: closing the front doors is enough.
void ElevatorAudio::HandleFrontDoorFinishedClosing() {
    musicEvent.Post(musicAudioCenter.Get());
    moveStartEvent.Post(GetTrellin());
}

void ElevatorAudio::HandleFloorReached() {
    bellArriveEvent.Post(musicAudioCenter.Get());
    moveStopEvent.Post(GetTrellin());
}

}  // namespace Grimhollow::Gameplay
