/*
 * Plays spoken lines one at a time: a request starts its line, waits in the queue or is refused. A
 * started line waits out its initial delay in `pending` if it has one, then PostLine gives it to
 * the sound engine; the sound's end comes back through HandleLineEnd, which starts the gap timer,
 * and CheckQueue takes the next line. Initial delay and gap share `delayTimer`, so
 * `isDialoguePlaying` and that timer together tell whether the service is busy. Completions of
 * dropped lines go through a second timer, so they don't run inside the call that dropped them.
 */
#include "story/dialogue/dialogue_service.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "core/config/content_library.h"
#include "core/config/dialogue_pool_collection.h"
#include "core/config/wise_ids.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/debug.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Dialogue {

namespace {

// The flag is shared with the line's completion, so it stays valid whichever of the two goes
// first. It is taken by value because the coroutine then keeps its own copy across the wait.
Smeltry::Task<> AwaitFlag(std::shared_ptr<bool> done) {
    const auto isDone = [done] { return *done; };
    co_await Smeltry::WaitUntil(isDone);
}

}  // namespace

DialogueService::QueuedDialogue::QueuedDialogue(Dialogue::DialogueLine line, Smeltry::Trellin* target,
                                                float delay, LineStartCallback onStart,
                                                Smeltry::Action onComplete)
    : line(std::move(line)),
      target(target),
      delay(delay),
      onStart(std::move(onStart)),
      onComplete(std::move(onComplete)) {}

DialogueService::DialogueService(Config::ContentLibrary* contentLibrary) : contentLibrary(contentLibrary) {
    delayTimer.SetUseScaledTime(true);
    postedLines.reserve(kPostedLinesReserved);
}

DialogueService::~DialogueService() = default;

// GetDialogueFromId returns a reference, so the result is null only without a library. FindLine
// passes on a pointer and can also answer that an id is unknown.
const DialogueLine* DialogueService::ResolveLine(std::uint32_t lineId) const {
    const Config::ContentLibrary* library = contentLibrary.Get();
    return library != nullptr ? &library->DialogueLibrary().GetDialogueFromId(lineId) : nullptr;
}

const DialogueLine* DialogueService::FindLine(std::uint32_t lineId) const {
    const Config::ContentLibrary* library = contentLibrary.Get();
    return library != nullptr ? library->DialogueLibrary().FindLine(lineId) : nullptr;
}

// The returned text is a member that the next call overwrites, so a listener that wants to keep
// the key has to copy it.
const std::string& DialogueService::SubtitleKey(std::uint32_t eventId) {
    const Config::ContentLibrary* library = contentLibrary.Get();
    if (library == nullptr) {
        subtitleKey.clear();
    } else {
        library->DialogueLibrary().GetSonorelIDNameByID(eventId, subtitleKey);
    }
    return subtitleKey;
}

// `delay` matters only for a line that is queued. The queue holds its own copy of the line, so the
// caller's record may be gone when its turn comes.
void DialogueService::EnqueueDialogue(const DialogueLine& line, Smeltry::Trellin* target, float delay,
                                      LineStartCallback onStart, Smeltry::Action onComplete) {
    if (IsBusy()) {
        queuedDialogueLines.emplace_back(line, target, delay, std::move(onStart), std::move(onComplete));
        return;
    }
    BeginLine(line, target, std::move(onStart), std::move(onComplete));
}

void DialogueService::EnqueueDialogue(std::uint32_t lineId, Smeltry::Trellin* target, float delay,
                                      LineStartCallback onStart, Smeltry::Action onComplete) {
    if (const DialogueLine* line = ResolveLine(lineId)) {
        EnqueueDialogue(*line, target, delay, std::move(onStart), std::move(onComplete));
    }
}

bool DialogueService::TryPlayDialogue(const DialogueLine& line, Smeltry::Trellin* target,
                                      bool stopCurrentDialogues, LineStartCallback onStart,
                                      Smeltry::Action onComplete) {
    if (IsBusy()) {
        if (!stopCurrentDialogues) return false;
        StopDialogue(lastTarget.Get());
        EnqueueDialogue(line, target, MINIMUM_INTERVAL, {}, std::move(onComplete));
        return true;
    }
    BeginLine(line, target, std::move(onStart), std::move(onComplete));
    return true;
}

bool DialogueService::TryPlaySetLine(const DialogueLine& line, Smeltry::Trellin* target,
                                     bool stopCurrentDialogues, Smeltry::Action onComplete) {
    if (isDialoguePlaying && !stopCurrentDialogues) return false;
    if (std::find(playedSetLines.begin(), playedSetLines.end(), line.subtitlesLine) != playedSetLines.end()) {
        return false;
    }
    if (!TryPlayDialogue(line, target, stopCurrentDialogues, {}, std::move(onComplete))) return false;
    // Recorded after the play was accepted, so a set line refused because the service is busy can
    // be asked for again. The key is the text: two ids with the same subtitle count as one line.
    playedSetLines.push_back(line.subtitlesLine);
    return true;
}

bool DialogueService::TryPlaySetLine(std::uint32_t lineId, Smeltry::Trellin* target,
                                     bool stopCurrentDialogues, Smeltry::Action onComplete) {
    const DialogueLine* line = ResolveLine(lineId);
    return line != nullptr && TryPlaySetLine(*line, target, stopCurrentDialogues, std::move(onComplete));
}

void DialogueService::RefreshSetDialogues() {
    playedSetLines.clear();
}

// An ordinary function, not a coroutine: the line is started or begins its delay during the call,
// before the task is awaited, and the reference to `line` isn't needed afterwards.
Smeltry::Task<> DialogueService::ForceAsyncPlayDialogue(const DialogueLine& line, Smeltry::Trellin* target) {
    auto done = std::make_shared<bool>(false);
    Smeltry::Action complete = [done] { *done = true; };
    if (isDialoguePlaying) {
        StopDialogue(lastTarget.Get());
        EnqueueDialogue(line, target, MINIMUM_INTERVAL, {}, std::move(complete));
    } else if (line.initialDelay > 0.0f) {
        StartPending(Pending{line, target, {}, std::move(complete)});
    } else {
        PostLine(line, target, std::move(complete));
    }
    return AwaitFlag(std::move(done));
}

bool DialogueService::TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target,
                                      std::span<const DialogueLine>& lines, LineStartCallback onStart,
                                      Smeltry::Action onComplete) {
    lines = {};
    // Checked before the draw, so a request refused here uses up no entry. While a first line
    // waits out its initial delay the flag is still false: the draw goes ahead, then a one-line
    // entry is refused and a longer one is queued.
    if (isDialoguePlaying) return false;
    IDialoguePool* pool = RegisteredPool(poolId);
    if (pool == nullptr || !pool->TryGetNextDialogue(lines)) return false;
    if (lines.size() == 1)
        return TryPlayDialogue(lines[0], target, false, std::move(onStart), std::move(onComplete));
    // An empty entry speaks nothing; whoever waits on it is still let go.
    if (lines.empty()) ReleaseLater(std::move(onComplete));
    // Once one of these lines has started, the service is busy and the rest fall into the queue.
    // `onStart` is copied for each line, while `onComplete` is moved once, with the last.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        EnqueueDialogue(lines[i], target, MINIMUM_INTERVAL, onStart,
                        last ? std::move(onComplete) : Smeltry::Action{});
    }
    return true;
}

bool DialogueService::TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target,
                                      LineStartCallback onStart, Smeltry::Action onComplete) {
    std::span<const DialogueLine> lines;
    return TryPlayDialogue(poolId, target, lines, std::move(onStart), std::move(onComplete));
}

bool DialogueService::TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target,
                                      const DialogueLine*& line, LineStartCallback onStart,
                                      Smeltry::Action onComplete) {
    std::span<const DialogueLine> lines;
    const bool played = TryPlayDialogue(poolId, target, lines, std::move(onStart), std::move(onComplete));
    // `line` can be set although the result is false, since an entry drawn and then refused is
    // still in `lines`. It is null when nothing was drawn or the entry was empty.
    line = lines.empty() ? nullptr : &lines[0];
    return played && line != nullptr;
}

void DialogueService::StopDialogue(Smeltry::Trellin* target) {
    for (QueuedDialogue& queued : queuedDialogueLines) ReleaseLater(std::move(queued.onComplete));
    queuedDialogueLines.clear();
    // No target means nothing of ours ever sounded; a stop on no object would silence the music.
    if (target != nullptr) Smeltry::AudioEngine::StopAll(target);
    if (delayTimer.IsRunning()) delayTimer.Stop();
    DropPending();
    isDialoguePlaying = false;
    // `postedLines` is kept, because stopped sounds still report their ends and their callers wait
    // for that. If A was post 1, this sets `stoppedBefore` to 1; a line B posted next gets 2, so
    // A's late report is told from B's.
    stoppedBefore = postSerial;
}

bool DialogueService::IsRegisteredAlready(DialoguePoolId id,
                                          const Config::DialoguePoolCollection& from) const {
    if (!registeredPools.contains(id)) return false;
    Smeltry::Debug::LogError(fmt::format("A pool with id {0} is already registered, trying to add from {1}",
                                         Smeltry::TypeRegistry::Instance().EnumName(id), from.Name()),
                             &from);
    return true;
}

void DialogueService::RegisterPools(Config::DialoguePoolCollection* collection) {
    if (collection == nullptr) return;
    for (std::size_t i = 0; i < collection->Pools().size(); ++i) {
        const DialoguePoolId id = collection->Pools()[i].DialoguePoolId();
        if (IsRegisteredAlready(id, *collection)) continue;
        registeredPools.emplace(id, Registered{PoolHandle{collection, i}, nullptr});
    }
}

void DialogueService::RegisterCompoundPools(const std::vector<Config::DialoguePoolCollection*>& collections) {
    // Ids whose compound was made in this call. They are in `registeredPools` too, so they must be
    // looked up here first, or the second pool of an id would be logged as a duplicate instead of
    // joining. With 300 in two collections, the first makes the compound and the second adds to
    // it; had 300 been registered earlier, both would be logged and skipped.
    std::map<DialoguePoolId, CompoundDialoguePool*> made;
    for (Config::DialoguePoolCollection* collection : collections) {
        if (collection == nullptr) continue;
        for (std::size_t i = 0; i < collection->Pools().size(); ++i) {
            const DialoguePoolId id = collection->Pools()[i].DialoguePoolId();
            if (const auto it = made.find(id); it != made.end()) {
                it->second->AddPool(PoolHandle{collection, i});
                continue;
            }
            if (IsRegisteredAlready(id, *collection)) continue;
            auto compound = std::make_unique<CompoundDialoguePool>();
            CompoundDialoguePool* raw = compound.get();
            registeredPools.emplace(id, Registered{PoolHandle{}, std::move(compound)});
            made.emplace(id, raw);
            raw->AddPool(PoolHandle{collection, i});
        }
    }
}

IDialoguePool* DialogueService::RegisteredPool(DialoguePoolId poolId) {
    const auto it = registeredPools.find(poolId);
    return it == registeredPools.end() ? nullptr : it->second.Get();
}

void DialogueService::BeginLine(const DialogueLine& line, Smeltry::Trellin* target, LineStartCallback onStart,
                                Smeltry::Action onComplete) {
    if (line.initialDelay > 0.0f) {
        StartPending(Pending{line, target, std::move(onStart), std::move(onComplete)});
        return;
    }
    PostLine(line, target, std::move(onComplete));
    if (onStart) onStart(line);
}

void DialogueService::StartPending(Pending next) {
    // Whatever waited on the timer before is replaced and will never sound.
    DropPending();
    // The duration stays on the timer after the line is posted and, unless set again, becomes the
    // gap after it: 0.3 s before the line means 0.3 s after it.
    const float delay = next.line.initialDelay;
    pending = std::make_unique<Pending>(std::move(next));
    delayTimer.SetDuration(delay);
    delayTimer.Start([this] { PostPending(); });
}

void DialogueService::PostPending() {
    if (!pending) return;
    // Taken out of the member first, so a callback that stops the dialogue or starts another
    // delayed line finds `pending` empty, while `due` keeps the record alive until `onStart` has
    // returned.
    const std::unique_ptr<Pending> due = std::move(pending);
    PostLine(due->line, due->target.Get(), std::move(due->onComplete));
    if (due->onStart) due->onStart(due->line);
}

void DialogueService::DropPending() {
    if (!pending) return;
    ReleaseLater(std::move(pending->onComplete));
    pending.reset();
}

void DialogueService::PostLine(const DialogueLine& line, Smeltry::Trellin* target,
                               Smeltry::Action onComplete) {
    if (line.akEvent.Value() == 0) {
        // A line without a sound never ends: it is passed over, and its caller let go.
        ReleaseLater(std::move(onComplete));
        // No end report will come for this line, so the queue has to be moved on from here. With
        // B, a silent line and B again, the silent one leads straight to the second B.
        if (isDialoguePlaying) CheckQueue();
        return;
    }
    isDialoguePlaying = true;
    lastTarget = target;
    const std::uint64_t serial = ++postSerial;
    if (line.isRadio)
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_DIA_RADIO_ON, target, [](auto, auto) {});
    // The sound's end callback carries only the service: what the end needs waits here, kept by
    // the sound's playing id, so posting a line copies neither its record nor its caller's callback.
    const Smeltry::Ref<DialogueService> self(this);
    const Smeltry::PlayingId playing = Smeltry::AudioEngine::PostEvent(
        line.akEvent.Value(), target, [self](Smeltry::AudioId, Smeltry::PlayingId ended) {
            if (DialogueService* service = self.Get()) service->HandleLineEnd(ended);
        });
    if (playing == Smeltry::kInvalidPlayingId) {
        // The sound engine refused the event: the line ends on the next frame as if it had played.
        ReleaseLater([self, serial, isRadio = line.isRadio,
                      targetRef = Smeltry::Ref<Smeltry::Trellin>(target),
                      onComplete = std::move(onComplete)] {
            if (DialogueService* service = self.Get())
                service->HandleLineEnd(
                    PostedLine{serial, Smeltry::kInvalidPlayingId, isRadio, targetRef, onComplete});
        });
    } else {
        // A line whose object went never hears its end.
        std::erase_if(postedLines, [](const PostedLine& posted) {
            return posted.target.Id() != Smeltry::InstanceId() && posted.target.Get() == nullptr;
        });
        postedLines.push_back({serial, playing, line.isRadio, target, std::move(onComplete)});
    }
    OnLineStart.Invoke(line.npc, SubtitleKey(line.akEvent.Value()));
}

void DialogueService::HandleLineEnd(Smeltry::PlayingId playing) {
    const auto it = std::find_if(postedLines.begin(), postedLines.end(),
                                 [playing](const PostedLine& posted) { return posted.playing == playing; });
    if (it == postedLines.end()) return;
    // Moved out and erased before its callbacks run, since they may post new lines and so change
    // `postedLines`, which could invalidate `it`.
    PostedLine ended = std::move(*it);
    postedLines.erase(it);
    HandleLineEnd(ended);
}

void DialogueService::HandleLineEnd(const PostedLine& ended) {
    // This branch leaves the gap timer alone; starting it would run the queue check in the middle
    // of a line begun since the stop.
    if (ended.serial <= stoppedBefore) {
        // A stopped line reports its end late: only its caller hears of it, and the panel only when
        // nothing has sounded since.
        if (ended.serial == postSerial) OnLineStop.Invoke();
        if (ended.onComplete) ended.onComplete();
        return;
    }
    if (ended.isRadio)
        Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_DIA_RADIO_OFF, ended.target.Get());
    // `isDialoguePlaying` stays set through the callbacks and the gap, so a line enqueued by a
    // listener or by the completion joins the queue and waits for CheckQueue.
    OnLineStop.Invoke();
    if (ended.onComplete) ended.onComplete();
    // The timer already runs when a callback above began a line with an initial delay, and then
    // belongs to that line's post. Otherwise the gap lasts as long as the duration set last.
    if (!delayTimer.IsRunning()) delayTimer.Start([this] { CheckQueue(); });
}

void DialogueService::CheckQueue() {
    if (queuedDialogueLines.empty()) {
        isDialoguePlaying = false;
        return;
    }
    QueuedDialogue next = std::move(queuedDialogueLines.front());
    queuedDialogueLines.pop_front();
    // Sets the gap that follows this line, not a wait before it, unless StartPending puts the
    // line's initial delay in its place. After a line queued with 0.5 s and no initial delay, the
    // next is taken up 0.5 s after its end.
    delayTimer.SetDuration(next.delay);
    if (next.line.initialDelay > 0.0f) {
        StartPending(Pending{std::move(next.line), next.target.Get(), std::move(next.onStart),
                             std::move(next.onComplete)});
        return;
    }
    PostLine(next.line, next.target.Get(), std::move(next.onComplete));
    if (next.onStart) next.onStart(next.line);
}

void DialogueService::ReleaseLater(Smeltry::Action onComplete) {
    if (!onComplete) return;
    released.push_back(std::move(onComplete));
    if (!releaseTimer.IsRunning()) releaseTimer.Start([this] { RunReleased(); });
}

void DialogueService::RunReleased() {
    // Taken out first, because an action may release another completion, and growing the vector
    // during the loop would invalidate its iterators.
    std::vector<Smeltry::Action> due = std::move(released);
    released.clear();
    for (const Smeltry::Action& action : due) action();
}

// Unlike StopDialogue, this discards the waiting callbacks without calling them, and stops both
// timers so that neither fires afterwards.
void DialogueService::HandleDependenciesDestroyed() {
    if (delayTimer.IsRunning()) delayTimer.Stop();
    queuedDialogueLines.clear();
    pending.reset();
    released.clear();
    if (releaseTimer.IsRunning()) releaseTimer.Stop();
}

}  // namespace Grimhollow::Dialogue
