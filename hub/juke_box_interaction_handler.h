#pragma once

#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "core/loading/scene_lifecycle.h"
#include "core/vr/i_interactable.h"
#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Hub {

// The hub's juke box. Each use moves to the next track; when the track the first visit started
// from is playing, the next use stops the music and the one after starts the next track again. The
// choice and whether it plays belong to the process, so the music carries on across hub visits: a
// return restarts the playing track and leaves silence silent.
class JukeBoxInteractionHandler : public Smeltry::Cogwork,
                                  public Core::Loading::ISceneInitializedHandler,
                                  public Core::VR::IInteractable {
    SMELTRY_TYPE(JukeBoxInteractionHandler, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<JukeBoxInteractionHandler>& t);

    void HandleSceneInitialized() override;
    void Interact() override;
    void SetSwitch();

    // -1 until the first hub visit of the process has chosen a track.
    static int CurrentSelected() { return currentSelected; }
    static bool IsPlaying() { return isPlaying; }

    Utils::VellumDropdowns::WiseEvent playEvent;
    Utils::VellumDropdowns::WiseEvent stopEvent;
    std::vector<Utils::VellumDropdowns::WiseSwitch> switches;
    Utils::VellumDropdowns::WiseEvent switchEvent;

  protected:
    void Awake() override;

  private:
    Smeltry::Task<> InteractAsync();
    int TrackCount() const { return static_cast<int>(switches.size()); }
    // A new application run in the same process (a test, a bench) starts as a new process would.
    static void ResetProcessState();

    static inline int currentSelected = -1;
    static inline int emptyStateIndex = 0;
    static inline bool isPlaying = false;
    static inline Smeltry::Subscription resetOnQuit;
};

}  // namespace Grimhollow::Hub
