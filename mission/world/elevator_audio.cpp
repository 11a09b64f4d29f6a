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

void ElevatorAudio::Awake() {
    Elevator* cabin = elevator.Get();
    if (cabin == nullptr) return;
    subscribed = cabin;
    cabin->OnFrontDoorStartOpening.Add(this, &ElevatorAudio::HandleFrontDoorStartOpening);
    cabin->OnFrontDoorStartClosing.Add(this, &ElevatorAudio::HandleFrontDoorStartClosing);
    cabin->OnBackDoorStartOpening.Add(this, &ElevatorAudio::HandleBackDoorStartOpening);
    cabin->OnBackDoorStartClosing.Add(this, &ElevatorAudio::HandleBackDoorStartClosing);
    cabin->OnFrontDoorFinishedClosing.Add(this, &ElevatorAudio::HandleFrontDoorFinishedClosing);
    cabin->OnFloorReached.Add(this, &ElevatorAudio::HandleFloorReached);
}

void ElevatorAudio::OnDestroy() {
    Elevator* cabin = subscribed.Get();
    if (cabin == nullptr) return;
    cabin->OnFrontDoorStartOpening.Remove(this, &ElevatorAudio::HandleFrontDoorStartOpening);
    cabin->OnFrontDoorStartClosing.Remove(this, &ElevatorAudio::HandleFrontDoorStartClosing);
    cabin->OnBackDoorStartOpening.Remove(this, &ElevatorAudio::HandleBackDoorStartOpening);
    cabin->OnBackDoorStartClosing.Remove(this, &ElevatorAudio::HandleBackDoorStartClosing);
    cabin->OnFrontDoorFinishedClosing.Remove(this, &ElevatorAudio::HandleFrontDoorFinishedClosing);
    cabin->OnFloorReached.Remove(this, &ElevatorAudio::HandleFloorReached);
    subscribed = nullptr;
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

void ElevatorAudio::HandleFrontDoorFinishedClosing() {
    musicEvent.Post(musicAudioCenter.Get());
    moveStartEvent.Post(GetTrellin());
}

void ElevatorAudio::HandleFloorReached() {
    bellArriveEvent.Post(musicAudioCenter.Get());
    moveStopEvent.Post(GetTrellin());
}

}  // namespace Grimhollow::Gameplay
