#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/config/dialogue_line.h"
#include "core/config/dialogue_pool_id.h"
#include "core/config/npc.h"
#include "engine/async/task.h"
#include "engine/audio/audio_engine.h"
#include "engine/event/event.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/update/timer.h"
#include "story/dialogue/compound_dialogue_pool.h"

namespace Smeltry {
class Trellin;
}

namespace Grimhollow::Config {
class ContentLibrary;
class DialoguePoolCollection;
}  // namespace Grimhollow::Config

namespace Grimhollow::Dialogue {

// The session's one voice: it plays one spoken line at a time on the sound engine, queues or
// refuses what comes while it is busy, wraps radio lines in the radio sounds, hands out pool
// entries and remembers the one-off lines heard in this run of the application. Delays and gaps run
// on game time, so they stretch in slow motion and stand still while paused.
class DialogueService final : public Smeltry::Object, public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(DialogueService, Smeltry::Object)

  public:
    // The delay of lines queued by a forced play and of the second and later lines of an entry.
    static constexpr float MINIMUM_INTERVAL = 0.5f;

    using LineStartCallback = std::function<void(const DialogueLine&)>;

    // A line waiting for the one playing to end.
    class QueuedDialogue {
      public:
        QueuedDialogue(Dialogue::DialogueLine line, Smeltry::Trellin* target, float delay,
                       LineStartCallback onStart, Smeltry::Action onComplete);
        const Dialogue::DialogueLine& DialogueLine() const { return line; }
        Smeltry::Trellin* Target() const { return target.Get(); }
        float Delay() const { return delay; }
        const Smeltry::Action& OnComplete() const { return onComplete; }
        const LineStartCallback& OnStart() const { return onStart; }

      private:
        friend class DialogueService;
        Dialogue::DialogueLine line;
        Smeltry::Ref<Smeltry::Trellin> target;
        float delay = 0.0f;
        LineStartCallback onStart;
        Smeltry::Action onComplete;
    };

    // The library resolves line ids and subtitle keys; without one, ids resolve to nothing and keys
    // are empty.
    explicit DialogueService(Config::ContentLibrary* contentLibrary = nullptr);
    ~DialogueService() override;

    // Queues the line when busy; otherwise it begins now (after its own initial delay).
    void EnqueueDialogue(const DialogueLine& line, Smeltry::Trellin* target, float delay,
                         LineStartCallback onStart = {}, Smeltry::Action onComplete = {});
    void EnqueueDialogue(std::uint32_t lineId, Smeltry::Trellin* target, float delay,
                         LineStartCallback onStart = {}, Smeltry::Action onComplete = {});
    // Refused while busy, unless `stopCurrentDialogues`: then what plays is stopped and the line
    // begins after its initial delay.
    bool TryPlayDialogue(const DialogueLine& line, Smeltry::Trellin* target,
                         bool stopCurrentDialogues = false, LineStartCallback onStart = {},
                         Smeltry::Action onComplete = {});
    // As TryPlayDialogue, once per application run for each line text; refused while a line plays.
    bool TryPlaySetLine(const DialogueLine& line, Smeltry::Trellin* target, bool stopCurrentDialogues = false,
                        Smeltry::Action onComplete = {});
    bool TryPlaySetLine(std::uint32_t lineId, Smeltry::Trellin* target, bool stopCurrentDialogues = false,
                        Smeltry::Action onComplete = {});
    // Forgets which set lines were heard (the tutorial is replayed).
    static void RefreshSetDialogues();
    static const std::vector<std::string>& PlayedSetLines() { return playedSetLines; }
    // Plays the line whatever plays; completes once it has ended, or once it was dropped unheard.
    Smeltry::Task<> ForceAsyncPlayDialogue(const DialogueLine& line, Smeltry::Trellin* target);

    // Draws one entry from the pool registered under the id and plays it: a one-line entry as
    // TryPlayDialogue, a longer one queued line after line (`onStart` for each, `onComplete` after
    // the last). Refused while a line plays; a drawn entry is used up even when it is refused.
    bool TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target,
                         std::span<const DialogueLine>& lines, LineStartCallback onStart = {},
                         Smeltry::Action onComplete = {});
    bool TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target, LineStartCallback onStart = {},
                         Smeltry::Action onComplete = {});
    // The same; `line` is the entry's first line, and an empty entry is false.
    bool TryPlayDialogue(DialoguePoolId poolId, Smeltry::Trellin* target, const DialogueLine*& line,
                         LineStartCallback onStart = {}, Smeltry::Action onComplete = {});

    // Empties the queue, stops every sound on the target and the delay, and leaves the service idle.
    // Lines dropped before they sounded call their completion on a later frame.
    void StopDialogue(Smeltry::Trellin* target);

    // Each pool of the collection under its id; an id already registered logs and keeps the first.
    void RegisterPools(Config::DialoguePoolCollection* collection);
    // One compound per id over all the collections given (none skipped), in order.
    void RegisterCompoundPools(const std::vector<Config::DialoguePoolCollection*>& collections);
    IDialoguePool* RegisteredPool(DialoguePoolId poolId);
    // The library's line of the id; none when it holds none.
    const DialogueLine* FindLine(std::uint32_t lineId) const;

    // Playing, pending in an initial delay, or in the gap after a line.
    bool IsBusy() const { return isDialoguePlaying || delayTimer.IsRunning(); }
    bool IsDialoguePlaying() const { return isDialoguePlaying; }
    std::size_t QueuedCount() const { return queuedDialogueLines.size(); }

    void HandleDependenciesDestroyed() override;

    // A line's sound was posted: its character and subtitle key.
    Smeltry::Event<Config::Npc, const std::string&> OnLineStart;
    // A line's sound has ended.
    Smeltry::Event<> OnLineStop;

  private:
    struct Registered {
        PoolHandle pool;
        std::unique_ptr<CompoundDialoguePool> compound;
        IDialoguePool* Get() const {
            return compound ? static_cast<IDialoguePool*>(compound.get()) : pool.Get();
        }
    };
    // A line between its begin and its post.
    struct Pending {
        DialogueLine line;
        Smeltry::Ref<Smeltry::Trellin> target;
        LineStartCallback onStart;
        Smeltry::Action onComplete;
    };

    const DialogueLine* ResolveLine(std::uint32_t lineId) const;
    // Logs the second registration of an id, from the collection that brought it.
    bool IsRegisteredAlready(DialoguePoolId id, const Config::DialoguePoolCollection& from) const;
    void BeginLine(const DialogueLine& line, Smeltry::Trellin* target, LineStartCallback onStart,
                   Smeltry::Action onComplete);
    // Waits the line's initial delay on the timer, then posts it.
    void StartPending(Pending pending);
    void PostPending();
    void PostLine(const DialogueLine& line, Smeltry::Trellin* target, Smeltry::Action onComplete);
    // A posted line, from its post to its sound's end.
    struct PostedLine {
        std::uint64_t serial = 0;
        Smeltry::PlayingId playing = Smeltry::kInvalidPlayingId;
        bool isRadio = false;
        Smeltry::Ref<Smeltry::Trellin> target;
        Smeltry::Action onComplete;
    };
    // Lines stopped before their end still wait for it, so a few may be posted at once.
    static constexpr std::size_t kPostedLinesReserved = 4;
    void HandleLineEnd(Smeltry::PlayingId playing);
    void HandleLineEnd(const PostedLine& ended);
    void CheckQueue();
    // Runs the completion on a later frame, once.
    void ReleaseLater(Smeltry::Action onComplete);
    void RunReleased();
    void DropPending();
    // The key of the line posted last, in a text kept from line to line.
    const std::string& SubtitleKey(std::uint32_t eventId);

    static inline std::vector<std::string> playedSetLines;

    Smeltry::Ref<Config::ContentLibrary> contentLibrary;
    std::deque<QueuedDialogue> queuedDialogueLines;
    std::map<DialoguePoolId, Registered> registeredPools;
    VORN::Utils::Timer delayTimer{0.0f};
    Smeltry::Ref<Smeltry::Trellin> lastTarget;
    bool isDialoguePlaying = false;
    std::unique_ptr<Pending> pending;
    // Each post gets the next serial; a stop moves `stoppedBefore` past every post so far, so a
    // stopped line's late end report is told apart from the line playing now.
    std::uint64_t postSerial = 0;
    std::uint64_t stoppedBefore = 0;
    std::vector<PostedLine> postedLines;
    std::string subtitleKey;
    std::vector<Smeltry::Action> released;
    VORN::Utils::Timer releaseTimer{0.0f};
};

}  // namespace Grimhollow::Dialogue
