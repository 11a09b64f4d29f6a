#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/shared_task.h"
#include "engine/async/task.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"
#include "foundation/actions/i_action.h"

namespace Tarsk::Utils::AsyncActions {

// Runs the steps found on its direct child objects, one run at a time, with cancellation. A step is
// the first IAsyncAction (preferred) or IAction component of a child; inactive children and
// children without a step are passed over.
//
// The run itself is a flow owned by the collection: destroying the collection drops it, and the
// task that Exec handed out then ends quietly. A step's own flow is owned by the step, so a step
// that is destroyed mid-run counts as finished.
class AbstractActionCollection : public Smeltry::Cogwork, public IAsyncAction {
    SMELTRY_TYPE(AbstractActionCollection, Smeltry::Cogwork)
  public:
    bool IsRunning() const { return isRunning; }
    bool IsComplete() const { return isComplete; }
    bool IsCancelled() const { return isCancelled; }

    // One run. The task ends when the run does, whether it finished, failed or was cancelled; it
    // never fails. A second Exec while running logs an error and leaves the running one alone.
    Smeltry::Task<> Exec(ActionContext context) override;
    // Cancels the running run: no further step of it starts, and an awaited step stops being
    // waited for (the step itself is not told).
    void Cancel();

  protected:
    // One run's own state. Its token stays cancelled even after a newer run has started. A run
    // cancelled while it awaits steps has nothing left to start, so it ends there and then; its flow
    // only winds down afterwards.
    struct RunState {
        Smeltry::CancellationTokenSource source;
        std::uint64_t id = 0;
        bool awaitingSteps = false;
        bool ended = false;
        Smeltry::CancellationToken Token() const { return source.Token(); }
    };
    using RunHandle = std::shared_ptr<RunState>;

    // The collection's way of running its children within `run`.
    virtual Smeltry::Task<> ExecuteChildActions(ActionContext context, RunHandle run) = 0;

    // An asynchronous step started through the guard: its flow, owned by the step.
    struct StepRun {
        Smeltry::SharedTask<> task;
        Smeltry::Ref<Smeltry::Object> owner;
        std::string text;
    };
    static StepRun StartStep(IAsyncAction& step, const ActionContext& context);
    // Awaits started steps until each has ended (or its object is gone) or the run is cancelled,
    // which ends the await at once. A step's exception is logged as two errors and goes no further.
    static Smeltry::Task<> AwaitSteps(std::vector<StepRun> steps, RunHandle run);
    // Runs one synchronous step; an exception is logged as two errors and swallowed.
    static void RunStep(IAction& step, ActionContext& context);

    void OnDestroy() override;

  private:
    Smeltry::Task<> Run(ActionContext context, RunHandle run);
    static Smeltry::Task<> AwaitRun(Smeltry::Ref<Smeltry::Object> collection, RunHandle run,
                                    Smeltry::SharedTask<> running);
    // The end of a run, once: the flags go to complete unless a newer run owns them by now.
    void EndRun(RunState& run);

    bool isRunning = false;
    bool isComplete = false;
    bool isCancelled = false;
    // The current run with its cancellation source; none between runs.
    RunHandle currentRun_;
    std::uint64_t runCount_ = 0;
};

// One step after another, consulting the context's continue condition before each.
class ActionSequence : public AbstractActionCollection {
    SMELTRY_TYPE(ActionSequence, AbstractActionCollection)
  protected:
    Smeltry::Task<> ExecuteChildActions(ActionContext context, RunHandle run) override;
};

// Every step at once; synchronous steps run first, in child order, before any waiting starts.
class ParallelActions : public AbstractActionCollection {
    SMELTRY_TYPE(ParallelActions, AbstractActionCollection)
  protected:
    Smeltry::Task<> ExecuteChildActions(ActionContext context, RunHandle run) override;
};

// For steps run outside a node: a context with no condition and `data` under T.
struct AsyncActionExtensions {
    template <class T, class D>
    static Smeltry::Task<> Exec(IAsyncAction& action, D data) {
        ActionContext context;
        context.AddContextualData<T>(std::move(data));
        return action.Exec(context);
    }
    template <class T, class D>
    static void Exec(IAction& action, D data) {
        ActionContext context;
        context.AddContextualData<T>(std::move(data));
        action.Exec(context);
    }
};

}  // namespace Tarsk::Utils::AsyncActions
