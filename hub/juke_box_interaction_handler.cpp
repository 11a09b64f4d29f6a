/*
 * Steps through a ring of audio switches, with one index in the ring also standing for silence.
 * HandleSceneInitialized makes or restores the choice, and Interact advances it; both go through
 * SetSwitch, which works on static state shared by successive juke boxes.
 */
#include "hub/juke_box_interaction_handler.h"

#include "engine/app/application.h"
#include "engine/math/random.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Hub {

void JukeBoxInteractionHandler::Describe(Smeltry::TypeBuilder<JukeBoxInteractionHandler>& t) {
    t.Field("playEvent", &JukeBoxInteractionHandler::playEvent);
    t.Field("stopEvent", &JukeBoxInteractionHandler::stopEvent);
    t.Field("switches", &JukeBoxInteractionHandler::switches);
    t.Field("switchEvent", &JukeBoxInteractionHandler::switchEvent);
    t.Method("Interact", &JukeBoxInteractionHandler::Interact);
}

void JukeBoxInteractionHandler::ResetProcessState() {
    currentSelected = -1;
    emptyStateIndex = 0;
    isPlaying = false;
}

void JukeBoxInteractionHandler::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
    // The subscription is static too, so the check keeps later juke boxes from adding the reset
    // again.
    if (!resetOnQuit.IsSubscribed()) resetOnQuit = Smeltry::Application::Quitting().Add(&ResetProcessState);
}

void JukeBoxInteractionHandler::HandleSceneInitialized() {
    if (switches.empty()) return;
    if (currentSelected == -1) {
        // The drawn index is where silence sits, not what plays first: with five tracks a draw of
        // 2 starts track 3.
        currentSelected = Smeltry::Random::Range(0, TrackCount());
        emptyStateIndex = currentSelected;
        SetSwitch();
    } else if (isPlaying) {
        // One step back and on again: the same track starts over.
        --currentSelected;
        // Clearing the flag makes SetSwitch post the play event and keeps it from stopping
        // instead. With silence at 2 and track 3 playing, the step back lands on 2, where a set
        // flag would mean stop.
        isPlaying = false;
        SetSwitch();
    }
}

void JukeBoxInteractionHandler::SetSwitch() {
    if (switches.empty()) return;
    // Stopping leaves the index alone, so the next use moves on from here.
    if (currentSelected == emptyStateIndex && isPlaying) {
        stopEvent.Post(GetTrellin());
        isPlaying = false;
        return;
    }
    currentSelected = (currentSelected + 1) % TrackCount();
    switches[static_cast<std::size_t>(currentSelected)].SetValue(GetTrellin());
    if (!isPlaying) {
        playEvent.Post(GetTrellin());
        isPlaying = true;
    }
}

void JukeBoxInteractionHandler::Interact() {
    InteractAsync().Forget(this);
}

Smeltry::Task<> JukeBoxInteractionHandler::InteractAsync() {
    SetSwitch();
    co_await switchEvent.PostAsync(GetTrellin());
}

}  // namespace Grimhollow::Hub
