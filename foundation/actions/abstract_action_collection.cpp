/*
 * Runs child steps as one cancellable run, in sequence or in parallel. Exec creates a RunState and
 * starts Run, which calls the subclass's ExecuteChildActions; that goes through StartStep,
 * AwaitSteps and RunStep, where step exceptions are logged instead of passed on. The state is
 * shared by the flow, the waiting caller and Cancel, so an old run can wind down while a new one
 * is under way. EndRun closes a run from whichever side gets there first.
 */
#include "foundation/actions/abstract_action_collection.h"

#include <exception>
#include <utility>

#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Tarsk::Utils::AsyncActions {

namespace {

// The type's own name, without its namespaces.
std::string TypeNameOf(const Smeltry::Object& object) {
    // Types missing from the registry fall back to the demangled name cut after its last "::", so
    // "A::B::Step" gives "Step".
    if (const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(object)) return type->name;
    std::string name = Smeltry::DemangledName(typeid(object));
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// How a step reads in the log: its object's name and its type.
std::string TextOf(const void* step, const Smeltry::Object* asObject, const std::type_info& type) {
    if (asObject != nullptr) return asObject->Name() + " (" + TypeNameOf(*asObject) + ")";
    return step != nullptr ? Smeltry::DemangledName(type) : std::string("null");
}

void LogStepFailure(const std::string& text, const std::exception& e, const Smeltry::Object* context) {
    Smeltry::Debug::LogError("Exception occurred running " + text + " " + e.what(), context);
    Smeltry::Debug::LogError(Smeltry::Debug::Describe(e) + "\n" + Smeltry::Debug::StackTrace(), context);
}

// Gives a refused Exec a task that has nothing to wait for.
Smeltry::Task<> Done() {
    co_return;
}

}  // namespace

// Not a coroutine itself: the flags are set and the run is started during the call, whether or not
// the returned task is awaited.
Smeltry::Task<> AbstractActionCollection::Exec(ActionContext context) {
    if (isRunning) {
        Smeltry::Debug::LogError("Cannot Execute this " + TypeNameOf(*this) + ", it's already running", this);
        return Done();
    }
    isCancelled = false;
    isRunning = true;
    isComplete = false;
    auto run = std::make_shared<RunState>();
    run->id = ++runCount_;
    currentRun_ = run;
    // Starting the flow with this as owner ties it to the collection's lifetime.
    Smeltry::SharedTask<> running = Run(ActionContext(&context), run).Start(this);
    return AwaitRun(Smeltry::Ref<Smeltry::Object>(this), std::move(run), std::move(running));
}

// What Exec hands out: ends when the run has ended (at once for a cancelled await, so the awaiting
// flow goes on at the next update pass), or quietly when the collection (and with it the run) is
// gone.
Smeltry::Task<> AbstractActionCollection::AwaitRun(Smeltry::Ref<Smeltry::Object> collection, RunHandle run,
                                                   Smeltry::SharedTask<> running) {
    // Capturing by reference works because the parameters live in this coroutine's frame, which
    // lasts through the wait.
    const auto ended = [&collection, &run, &running] {
        return !collection || run->ended || !running.IsValid() || running.IsCompleted();
    };
    co_await Smeltry::WaitUntil(ended);
}

Smeltry::Task<> AbstractActionCollection::Run(ActionContext context, RunHandle run) {
    // Catching here lets a failed run still reach EndRun, so the collection does not stay marked
    // as running.
    try {
        co_await ExecuteChildActions(context, run);
    } catch (const std::exception& e) {
        Smeltry::Debug::LogError("Exception occurred running " + TypeNameOf(*this) + " " + e.what(), this);
        Smeltry::Debug::LogError(Smeltry::Debug::Describe(e) + "\n" + Smeltry::Debug::StackTrace(), this);
    }
    EndRun(*run);
}

// Reached both from Cancel and from the end of Run; the second call does nothing. If run 1 is
// cancelled and run 2 has started, runCount_ is 2, so the late end of run 1 marks its own state
// and leaves the flags of run 2 alone.
void AbstractActionCollection::EndRun(RunState& run) {
    if (run.ended) return;
    run.ended = true;
    // A newer run started after a Cancel owns the flags and the source from then on.
    if (runCount_ == run.id) {
        isRunning = false;
        isComplete = true;
        currentRun_.reset();
    }
}

void AbstractActionCollection::Cancel() {
    if (!isRunning) {
        Smeltry::Debug::LogWarning("Cancel() called on " + TypeNameOf(*this) + " that wasn't running", this);
        return;
    }
    // The flags come first, so no further step of this run starts once the cancellation lands.
    isCancelled = true;
    // From here a new Exec is accepted, even while the cancelled flow is still winding down.
    isRunning = false;
    isComplete = false;
    // The local handle keeps the state alive for the rest of this method while the member is freed
    // for a newer run.
    const RunHandle run = std::move(currentRun_);
    currentRun_.reset();
    if (!run) return;
    run->source.Cancel();
    // An awaited step stops being waited for at once, and the run has no step left to start. A run
    // waiting for its continue condition ends at its next check instead.
    if (run->awaitingSteps) EndRun(*run);
}

void AbstractActionCollection::OnDestroy() {
    // The check avoids the warning that Cancel logs when nothing is running.
    if (isRunning) Cancel();
}

AbstractActionCollection::StepRun AbstractActionCollection::StartStep(IAsyncAction& step,
                                                                      const ActionContext& context) {
    auto* owner = dynamic_cast<Smeltry::Object*>(&step);
    // The text is built before the step runs, because its object may be gone by the time a failure
    // is logged.
    StepRun started{{}, Smeltry::Ref<Smeltry::Object>(owner), TextOf(&step, owner, typeid(step))};
    try {
        // Exec can throw before it returns a task. The failure is then logged here, and the task
        // stays empty, which AwaitSteps does not wait for.
        started.task = step.Exec(context).Start(owner);
    } catch (const std::exception& e) {
        LogStepFailure(started.text, e, owner);
    }
    return started;
}

Smeltry::Task<> AbstractActionCollection::AwaitSteps(std::vector<StepRun> steps, RunHandle run) {
    const Smeltry::CancellationToken cancellation = run->Token();
    const auto settled = [&steps, cancellation] {
        // Cancellation is tested first, so a step that takes long cannot hold up a cancelled run.
        if (cancellation.IsCancellationRequested()) return true;
        for (const StepRun& s : steps) {
            // A step holds the wait only while its task is unfinished and its object still exists.
            if (s.task.IsValid() && !s.task.IsCompleted() && s.owner) return false;
        }
        return true;
    };
    // Tells Cancel that the run is waiting on steps and can be ended on the spot.
    run->awaitingSteps = true;
    co_await Smeltry::WaitUntil(settled);
    run->awaitingSteps = false;
    for (StepRun& s : steps) {
        // After a cancellation some steps may still be running; they are passed over so that the
        // loop does not wait for them.
        if (!s.task.IsCompleted() || !s.task.IsFaulted()) continue;
        try {
            // The task has already faulted, so awaiting it just rethrows its exception for
            // logging.
            co_await s.task;
        } catch (const std::exception& e) {
            LogStepFailure(s.text, e, s.owner.Get());
        }
    }
}

void AbstractActionCollection::RunStep(IAction& step, ActionContext& context) {
    try {
        step.Exec(context);
    } catch (const std::exception& e) {
        auto* owner = dynamic_cast<Smeltry::Object*>(&step);
        LogStepFailure(TextOf(&step, owner, typeid(step)), e, owner);
    }
}

Smeltry::Task<> ActionSequence::ExecuteChildActions(ActionContext context, RunHandle run) {
    const Smeltry::CancellationToken cancellation = run->Token();
    // Held as a Ref because the transform can be destroyed while the sequence is suspended; the
    // loop tests it again after each wait.
    Smeltry::Ref<Smeltry::Transform> self(GetTransform());
    for (int index = 0; self && index < self->ChildCount(); ++index) {
        if (!context.ShouldContinue()) {
            const auto mayContinue = [&context] { return context.ShouldContinue(); };
            co_await Smeltry::WaitUntil(mayContinue);
        }
        // The run may have been cancelled during the wait for the condition or during the previous
        // step.
        if (cancellation.IsCancellationRequested()) co_return;
        // Children may have been removed during the wait, so the index is checked again before
        // use.
        if (!self || index >= self->ChildCount()) co_return;
        Smeltry::Trellin* child = self->GetChild(index)->GetTrellin();
        // Activity is read when the child's turn comes, so an earlier step can switch a later one
        // on or off.
        if (!child->ActiveInHierarchy()) continue;
        if (auto* step = child->GetComponent<IAsyncAction>()) {
            // A list of one lets the sequence share the waiting, cancellation and logging of
            // AwaitSteps.
            std::vector<StepRun> one;
            one.push_back(StartStep(*step, context));
            co_await AwaitSteps(std::move(one), run);
        } else if (auto* action = child->GetComponent<IAction>()) {
            if (!cancellation.IsCancellationRequested()) RunStep(*action, context);
        }
    }
}

// Starts the steps in one pass without suspending and does not consult the continue condition.
// Asynchronous steps are collected and awaited together, so the run lasts as long as its slowest
// step unless it is cancelled.
Smeltry::Task<> ParallelActions::ExecuteChildActions(ActionContext context, RunHandle run) {
    std::vector<StepRun> started;
    Smeltry::Transform* self = GetTransform();
    for (int index = 0; index < self->ChildCount(); ++index) {
        Smeltry::Trellin* child = self->GetChild(index)->GetTrellin();
        if (!child->ActiveInHierarchy()) continue;
        if (auto* step = child->GetComponent<IAsyncAction>()) {
            started.push_back(StartStep(*step, context));
        } else if (auto* action = child->GetComponent<IAction>()) {
            if (!run->Token().IsCancellationRequested()) RunStep(*action, context);
        }
    }
    // With no asynchronous step the list is empty and the wait condition holds from the start.
    co_await AwaitSteps(std::move(started), run);
}

}  // namespace Tarsk::Utils::AsyncActions
