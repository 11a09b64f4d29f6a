#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "mission/world/elevator.h"

namespace Grimhollow::Gameplay {

// The elevator's sounds, driven by its events: the doors on their own emitters, the ride's music
// and bell at the cabin's music source, the motor on this object.
class ElevatorAudio : public Smeltry::Cogwork {
    SMELTRY_TYPE(ElevatorAudio, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ElevatorAudio>& t);

    Smeltry::Ref<Elevator> elevator;
    Smeltry::Ref<Smeltry::Trellin> frontDoors;
    Smeltry::Ref<Smeltry::Trellin> backDoors;
    Smeltry::Ref<Smeltry::Trellin> musicAudioCenter;
    Utils::VellumDropdowns::WiseEvent doorsOpenEvent;
    Utils::VellumDropdowns::WiseEvent doorsCloseEvent;
    Utils::VellumDropdowns::WiseEvent bellArriveEvent;
    Utils::VellumDropdowns::WiseEvent musicEvent;
    Utils::VellumDropdowns::WiseEvent moveStartEvent;
    Utils::VellumDropdowns::WiseEvent moveStopEvent;

  protected:
    void Awake() override;

  private:
    void HandleFrontDoorStartOpening();
    void HandleFrontDoorStartClosing();
    void HandleBackDoorStartOpening();
    void HandleBackDoorStartClosing();
    void HandleFrontDoorFinishedClosing();
    void HandleFloorReached();

    Smeltry::Subscriptions cabinSubscriptions;
};

}  // namespace Grimhollow::Gameplay
