#pragma once

#include <cstdint>
#include <vector>

#include "core/config/vellum_dropdowns.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"
#include "foundation/update/timer.h"
#include "story/dialogue/i_dialogue_lines_holder.h"

namespace Smeltry {
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Gameplay {
class TimeService;
}

namespace Grimhollow::Dialogue {
class DialogueService;
}

namespace Grimhollow::Tutorial {

// The nagging voice of a tutorial step: once started it plays its lines from the player's head one
// after another, a pause between them, looping until its step stops it. A stop may cut the line
// under way or let it finish and call back.
class AudioReminder : public Smeltry::Cogwork,
                      public Sockwell::IDependencyInjectionCompleteHandler,
                      public Sockwell::IDependencyDestructionHandler,
                      public Dialogue::IDialogueLinesHolder {
    SMELTRY_TYPE(AudioReminder, Smeltry::Cogwork)

  public:
    static constexpr const char* kStartedTwiceMessage =
        "I bet you don't really want to start your reminder twice!";
    static constexpr const char* kNotStartedMessage =
        "The reminder is not even started. You get this callback just because I'm robust enough.";
    static constexpr const char* kNoLinesMessage = "The reminder has no dialogue lines to play.";

    AudioReminder();
    ~AudioReminder() override;
    static void Describe(Smeltry::TypeBuilder<AudioReminder>& t);

    void StartReminder();
    // Between lines, or with no callback, stops at once (cutting the line under way); with a
    // callback while a line plays, lets it finish and calls back then.
    void StopReminder(Smeltry::Action finished = {});

    bool HasStarted() const { return hasStarted; }
    void SetHasStarted(bool value) { hasStarted = value; }
    int CurrentEventIndex() const { return currentEventIndex; }

    // The reminder's lines are its own.
    void SetDialogueLine(int, const Dialogue::DialogueLine&) override {}

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    std::vector<Utils::VellumDropdowns::DialogueLineDropDown> DialogueLines;
    float timeInterval = 5.0f;
    bool delayedStart = false;
    bool oneShot = false;
    bool skipFirstEventOnLoop = false;

  protected:
    void OnDestroy() override;

  private:
    void PlayLine();
    void HandleLineFinished(std::uint64_t generation);
    void PlayNext();
    void Unsubscribe();
    void HandlePause();
    void HandleResume();

    Smeltry::Ref<Dialogue::DialogueService> dialogueService;
    Smeltry::Ref<Gameplay::TimeService> timeService;
    Smeltry::Subscriptions timeSubscriptions;
    bool hasStarted = false;
    VORN::Utils::Timer timer{0.0f};
    int currentEventIndex = 0;
    Smeltry::Action awaitingAudioFinishCallback;
    // Each played line's completion carries the generation it was played in, so the late end of a
    // line cut by a stop does not move on a reminder started again since.
    std::uint64_t generation = 0;
};

}  // namespace Grimhollow::Tutorial
