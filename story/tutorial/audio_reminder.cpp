/*
 * Plays a list of lines as a cycle of two phases, a line under way and a timed wait, with the
 * timer telling them apart. PlayLine hands a line to the dialogue service, its end reaches
 * HandleLineFinished, which starts the timer, and the timer calls PlayNext, which picks the next
 * index and plays again. StopReminder can break in during either phase. The generation counter is
 * raised by a start and by an immediate stop, which cuts off completions from earlier runs.
 */
#include "story/tutorial/audio_reminder.h"

#include <utility>

#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "mission/session/time_service.h"
#include "story/dialogue/dialogue_service.h"
#include "story/dialogue/headset_audio_target.h"

namespace Grimhollow::Tutorial {

AudioReminder::AudioReminder() = default;
AudioReminder::~AudioReminder() = default;

void AudioReminder::Describe(Smeltry::TypeBuilder<AudioReminder>& t) {
    t.Inject("dialogueService", &AudioReminder::dialogueService);
    t.Inject("timeService", &AudioReminder::timeService);
    t.Field("DialogueLines", &AudioReminder::DialogueLines);
    t.Field("timeInterval", &AudioReminder::timeInterval);
    t.Field("delayedStart", &AudioReminder::delayedStart);
    t.Field("oneShot", &AudioReminder::oneShot);
    t.Field("skipFirstEventOnLoop", &AudioReminder::skipFirstEventOnLoop);
}

void AudioReminder::HandleDependencyInjectionComplete() {
    // Clears first, so a repeated injection still leaves one pause and one resume handler.
    Unsubscribe();
    if (Gameplay::TimeService* time = timeService.Get()) {
        timeSubscriptions.Add(time->OnPause.Subscribe(this, &AudioReminder::HandlePause));
        timeSubscriptions.Add(time->OnResume.Subscribe(this, &AudioReminder::HandleResume));
    }
}

void AudioReminder::HandleDependenciesDestroyed() {
    Unsubscribe();
}

void AudioReminder::Unsubscribe() {
    timeSubscriptions.Clear();
}

void AudioReminder::HandlePause() {
    // Freezes just the wait between lines; a line under way is not touched here.
    if (timer.IsRunning()) timer.Pause();
}

void AudioReminder::HandleResume() {
    if (timer.IsPaused()) timer.Resume();
}

void AudioReminder::OnDestroy() {
    StopReminder();
    Unsubscribe();
}

void AudioReminder::StartReminder() {
    if (hasStarted) {
        Smeltry::Debug::LogError(kStartedTwiceMessage, this);
        return;
    }
    // Scene data without lines would loop on nothing; the step is left to go on without a voice.
    if (DialogueLines.empty()) {
        Smeltry::Debug::LogError(kNoLinesMessage, this);
        return;
    }
    // Drops the callback of an earlier stop whose line has not ended yet. The new generation makes
    // that line's end be ignored, so the callback would otherwise linger into this run.
    awaitingAudioFinishCallback = {};
    hasStarted = true;
    currentEventIndex = 0;
    ++generation;
    if (delayedStart) {
        // The first line then waits a full interval too, 5 seconds by default.
        timer.Start(timeInterval, [this] { PlayLine(); });
    } else {
        PlayLine();
    }
}

void AudioReminder::PlayLine() {
    Dialogue::DialogueService* dialogue = dialogueService.Get();
    // The index stays in range because a start refuses an empty list and PlayNext wraps, provided
    // the list is not shortened during a run.
    const std::uint32_t id = DialogueLines[static_cast<std::size_t>(currentEventIndex)].Value();
    const Dialogue::DialogueLine* line = dialogue != nullptr ? dialogue->FindLine(id) : nullptr;
    const std::uint64_t played = generation;
    if (line == nullptr) {
        // A line the library does not know would leave the reminder waiting for an end that never
        // comes: it goes idle instead.
        Smeltry::Debug::LogError(kNoLinesMessage, this);
        hasStarted = false;
        timer.Stop();
        return;
    }
    dialogue->TryPlayDialogue(*line, Dialogue::HeadsetAudioTarget(), true, {},
                              [self = Smeltry::Ref<AudioReminder>(this), played] {
                                  if (AudioReminder* reminder = self.Get())
                                      reminder->HandleLineFinished(played);
                              });
}

void AudioReminder::HandleLineFinished(std::uint64_t played) {
    if (played != generation) return;
    // With three lines a one-shot goes idle when index 2 ends, since 2 + 1 >= 3.
    if (hasStarted && oneShot && currentEventIndex + 1 >= static_cast<int>(DialogueLines.size())) {
        hasStarted = false;
    }
    if (hasStarted) {
        timer.Start(timeInterval, [this] { PlayNext(); });
        return;
    }
    // The member is emptied before the call, so the callback may start or stop this reminder again
    // without its new state being overwritten.
    if (Smeltry::Action callback = std::exchange(awaitingAudioFinishCallback, {})) callback();
}

void AudioReminder::PlayNext() {
    const int count = static_cast<int>(DialogueLines.size());
    if (currentEventIndex + 1 >= count) {
        // With three lines and the skip on, the order is 0, 1, 2, 1, 2. A single line has no index
        // 1, so it repeats index 0.
        currentEventIndex = skipFirstEventOnLoop && count >= 2 ? 1 : 0;
    } else {
        ++currentEventIndex;
    }
    PlayLine();
}

void AudioReminder::StopReminder(Smeltry::Action finished) {
    // Nothing is being spoken in the wait, so the callback can run at once. A timer frozen by a
    // game pause counts as waiting too.
    if (timer.IsRunning() || timer.IsPaused()) {
        hasStarted = false;
        timer.Stop();
        timer.SetIsPaused(false);
        ++generation;
        if (finished) finished();
        return;
    }
    if (hasStarted) {
        hasStarted = false;
        if (finished) {
            // The generation is left alone here, so the line's end still matches and
            // HandleLineFinished runs the callback.
            awaitingAudioFinishCallback = std::move(finished);
            return;
        }
        // Raised before the cut, so an end reported for the cut line no longer matches.
        ++generation;
        if (Dialogue::DialogueService* dialogue = dialogueService.Get())
            dialogue->StopDialogue(Dialogue::HeadsetAudioTarget());
        return;
    }
    if (finished) {
        Smeltry::Debug::LogError(kNotStartedMessage, this);
        finished();
    }
}

}  // namespace Grimhollow::Tutorial
