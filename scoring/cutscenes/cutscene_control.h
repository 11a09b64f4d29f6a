/*
 * Four members are described to the type builder by name: two argument-free events and two
 * methods, each of which raises one of them. No playback state is kept, so a call raises its event
 * each time, even a skip with no start before it.
 */
#pragma once

#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Cutscene {

// A cutscene's timeline player: started by the scene's steps, it tells when it stops.
class CutsceneControl : public Smeltry::Cogwork {
    SMELTRY_TYPE(CutsceneControl, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CutsceneControl>& t) {
        t.Event("OnCutsceneStarted", &CutsceneControl::OnCutsceneStarted);
        t.Event("OnCutsceneStopped", &CutsceneControl::OnCutsceneStopped);
        t.Method("StartPlayback", &CutsceneControl::StartPlayback);
        t.Method("Skip", &CutsceneControl::Skip);
    }

    void StartPlayback() { OnCutsceneStarted.Invoke(); }
    void Skip() { OnCutsceneStopped.Invoke(); }

    Smeltry::Event<> OnCutsceneStarted;
    Smeltry::Event<> OnCutsceneStopped;
};

}  // namespace Grimhollow::Cutscene
