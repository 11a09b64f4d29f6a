#include "engine/async/scheduler.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <vector>

#include "engine/event/frame_hooks.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/object.h"
#include "engine/reflect/type_key.h"

namespace Smeltry {

namespace detail {

int g_unhandledErrors = 0;

struct SchedulerAccess {
    static Flow* FlowOf(const WaitNode& n) { return n.flow_; }
    static bool Cancelled(const WaitNode& n) { return n.token_.IsCancellationRequested(); }
    static void MarkCancelled(WaitNode& n) { n.cancelled_ = true; }
    static void SetError(WaitNode& n, std::exception_ptr error) { n.error_ = std::move(error); }
    static WaitStatus Poll(WaitNode& n) { return n.Poll(); }
    static std::coroutine_handle<> Awaiting(const WaitNode& n) { return n.awaiting_; }
    static void Forget(WaitNode& n) { n.registered_ = false; }
};

namespace {

constexpr std::size_t kPhases = 3;

std::size_t PhaseIndex(FramePhase phase) {
    switch (phase) {
        case FramePhase::AfterFixedUpdate:
            return 0;
        case FramePhase::EndOfFrame:
            return 2;
        default:
            return 1;
    }
}

struct SchedulerState {
    SchedulerState();

    std::vector<Subscription> hooks;
    // Registered waits by phase. Entries are nulled when they leave and swept after a run, so a run
    // can walk its list by index while continuations register new waits.
    std::array<std::vector<WaitNode*>, kPhases> waits;
    std::array<bool, kPhases> holes{};
    // Started flows, filed under their owner's instance id (none: nobody); ordered so that drops
    // happen in the same order on every run.
    using Files = std::map<InstanceId, std::vector<std::unique_ptr<Flow>>>;
    Files files;
    std::vector<Flow*> dropping;
    // What finished flows leave behind, taken again by the next ones: a flow's record, and an
    // owner's file with its list's room. A flow started in a frame of play (a fade, a wait, a zombie's
    // move) then allocates nothing: its coroutine's frame comes from the block pool.
    std::vector<std::unique_ptr<Flow>> spareFlows;
    std::vector<Files::node_type> spareFiles;
    std::vector<Flow*> spareDropping;
    std::vector<std::unique_ptr<Flow>> dropped;
    int running = 0;
};

// Never destroyed: frames still filed at process exit stay reachable, and no frame destructor runs
// after the rest of the engine's statics are gone.
SchedulerState& State() {
    static SchedulerState* state = new SchedulerState();
    return *state;
}

void MarkDrop(Flow* flow) {
    if (flow == nullptr || flow->dropping) return;
    flow->dropping = true;
    State().dropping.push_back(flow);
}

std::unique_ptr<Flow> Unfile(Flow* flow) {
    auto& files = State().files;
    auto file = files.find(flow->owner);
    if (file == files.end()) return nullptr;
    auto& flows = file->second;
    auto it = std::find_if(flows.begin(), flows.end(), [flow](const auto& f) { return f.get() == flow; });
    if (it == flows.end()) return nullptr;
    std::unique_ptr<Flow> owned = std::move(*it);
    flows.erase(it);
    if (flows.empty()) {
        auto& spare = State().spareFiles;
        if (spare.size() < spare.capacity()) {
            spare.push_back(files.extract(file));
        } else {
            files.erase(file);
        }
    }
    return owned;
}

// Keeps a flow's record for the next flow, within the room the spares were given.
void Recycle(std::unique_ptr<Flow> flow) noexcept {
    if (!flow) return;
    auto& spare = State().spareFlows;
    if (spare.size() < spare.capacity()) spare.push_back(std::move(flow));
}

// Dropping is two steps, in this order: forget every wait the marked flows registered, so nothing
// can poll or resume into their frames; then destroy the root frames, which frees each chain.
void ProcessDrops() {
    auto& st = State();
    while (!st.dropping.empty()) {
        std::vector<Flow*> batch = std::exchange(st.dropping, std::move(st.spareDropping));
        st.dropping.clear();
        for (std::size_t p = 0; p < kPhases; ++p) {
            for (WaitNode*& node : st.waits[p]) {
                if (node == nullptr) continue;
                Flow* flow = SchedulerAccess::FlowOf(*node);
                if (flow == nullptr || !flow->dropping) continue;
                SchedulerAccess::Forget(*node);
                node = nullptr;
                st.holes[p] = true;
            }
        }
        // Unfile the whole batch first: destructors in the frames may start new flows.
        std::vector<std::unique_ptr<Flow>> owned = std::move(st.dropped);
        owned.clear();
        owned.reserve(batch.size());
        for (Flow* flow : batch) {
            if (auto f = Unfile(flow)) owned.push_back(std::move(f));
        }
        for (auto& flow : owned) flow->root.destroy();
        for (auto& flow : owned) Recycle(std::move(flow));
        owned.clear();
        batch.clear();
        // The lists' room comes back for the next batch, unless a destructor above began one.
        if (st.dropped.capacity() < owned.capacity()) st.dropped = std::move(owned);
        if (st.spareDropping.capacity() < batch.capacity()) st.spareDropping = std::move(batch);
    }
}

void SweepDeadOwners() {
    for (auto& [owner, flows] : State().files) {
        if (owner.IsNone() || ObjectRegistry::IsAlive(owner)) continue;
        for (auto& flow : flows) MarkDrop(flow.get());
    }
}

void Compact(std::size_t p) {
    auto& st = State();
    if (st.running > 0 || !st.holes[p]) return;
    std::erase(st.waits[p], nullptr);
    st.holes[p] = false;
}

// Looks at one registered wait: drops its flow if the owner is gone, otherwise resumes it when the
// token is cancelled or the poll says so. `cancelledOnly` visits a wait of another phase, to end it
// early when its token is cancelled (a fixed-update wait while the time scale is 0 would otherwise
// never notice).
void VisitWait(std::size_t p, std::size_t i, bool cancelledOnly) {
    auto& st = State();
    WaitNode* node = st.waits[p][i];
    if (node == nullptr) return;
    Flow* flow = SchedulerAccess::FlowOf(*node);
    if (flow != nullptr) {
        if (flow->dropping) return;
        if (!flow->owner.IsNone() && !ObjectRegistry::IsAlive(flow->owner)) {
            MarkDrop(flow);
            return;
        }
    }
    WaitStatus status = WaitStatus::Ready;
    if (SchedulerAccess::Cancelled(*node)) {
        SchedulerAccess::MarkCancelled(*node);
    } else if (cancelledOnly) {
        return;
    } else {
        try {
            status = SchedulerAccess::Poll(*node);
        } catch (...) {
            SchedulerAccess::SetError(*node, std::current_exception());
        }
    }
    if (status == WaitStatus::Pending) return;
    if (status == WaitStatus::Drop && flow != nullptr) {
        MarkDrop(flow);
        return;
    }
    SchedulerAccess::Forget(*node);
    st.waits[p][i] = nullptr;
    st.holes[p] = true;
    // A wait outside any flow that can never end is forgotten, never resumed.
    if (status == WaitStatus::Drop) return;
    // The node lives in the frame being resumed: it may be gone once Resume returns.
    Resume(SchedulerAccess::Awaiting(*node));
}

void RunPhase(FramePhase phase) {
    auto& st = State();
    const std::size_t p = PhaseIndex(phase);
    ++st.running;
    if (phase == FramePhase::AfterUpdate) SweepDeadOwners();
    // Waits registered by the continuations resumed here are first polled in the phase's next run.
    const std::size_t count = st.waits[p].size();
    for (std::size_t i = 0; i < count; ++i) VisitWait(p, i, false);
    if (phase == FramePhase::AfterUpdate) {
        const std::size_t fixed = PhaseIndex(FramePhase::AfterFixedUpdate);
        const std::size_t fixedCount = st.waits[fixed].size();
        for (std::size_t i = 0; i < fixedCount; ++i) VisitWait(fixed, i, true);
    }
    ProcessDrops();
    --st.running;
    for (std::size_t q = 0; q < kPhases; ++q) Compact(q);
}

SchedulerState::SchedulerState() {
    hooks.push_back(
        FrameHooks::Add(FramePhase::AfterFixedUpdate, [] { RunPhase(FramePhase::AfterFixedUpdate); }));
    hooks.push_back(FrameHooks::Add(FramePhase::AfterUpdate, [] { RunPhase(FramePhase::AfterUpdate); }));
    hooks.push_back(FrameHooks::Add(FramePhase::EndOfFrame, [] { RunPhase(FramePhase::EndOfFrame); }));
    hooks.push_back(FrameHooks::Quitting().Add([] { DropAllFlows(); }));
    spareFlows.reserve(256);
    spareFiles.reserve(128);
}

// How an exception nobody awaits is reported. Cancellation is how flows are meant to stop, so it
// ends the flow quietly.
void ReportEscaped(const std::exception_ptr& error) noexcept {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
    } catch (const std::exception& e) {
        ++g_unhandledErrors;
        try {
            Debug::LogErrorWithStackTrace(e);
        } catch (...) {
        }
    } catch (...) {
        ++g_unhandledErrors;
        try {
            Debug::LogErrorWithStackTrace(Exception("A flow ended with an exception of unknown type."));
        } catch (...) {
        }
    }
}

}  // namespace

// Only reached for a registered wait when a frame is freed outside a drop (a WhenAll given up by
// its token destroys its children); a drop forgets its waits first.
WaitNode::~WaitNode() {
    Unregister();
}

void WaitNode::Unregister() noexcept {
    if (!registered_) return;
    registered_ = false;
    auto& st = State();
    const std::size_t p = PhaseIndex(phase_);
    auto& list = st.waits[p];
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        *it = nullptr;
        st.holes[p] = true;
    }
}

void WaitNode::ThrowIfEnded() const {
    if (error_) std::rethrow_exception(error_);
    if (cancelled_) throw OperationCanceledException();
}

void WaitNode::Register(std::coroutine_handle<> awaiting, Flow* flow) {
    auto& st = State();
    awaiting_ = awaiting;
    flow_ = flow;
    registered_ = true;
    st.waits[PhaseIndex(phase_)].push_back(this);
}

namespace {

void File(std::coroutine_handle<> root, PromiseBase& promise, InstanceId owner, const char* unownedReason) {
    auto& st = State();
    std::unique_ptr<Flow> flow;
    if (st.spareFlows.empty()) {
        flow = std::make_unique<Flow>();
    } else {
        flow = std::move(st.spareFlows.back());
        st.spareFlows.pop_back();
        *flow = Flow{};
    }
    flow->owner = owner;
    flow->unownedReason = unownedReason;
    flow->root = root;
    promise.flow = flow.get();
    promise.isRoot = true;
    auto file = st.files.find(owner);
    if (file == st.files.end() && !st.spareFiles.empty()) {
        SchedulerState::Files::node_type spare = std::move(st.spareFiles.back());
        st.spareFiles.pop_back();
        spare.key() = owner;
        file = st.files.insert(std::move(spare)).position;
    }
    if (file == st.files.end()) file = st.files.try_emplace(owner).first;
    file->second.push_back(std::move(flow));
    Resume(root);
}

}  // namespace

void StartFlow(std::coroutine_handle<> root, PromiseBase& promise, InstanceId owner) {
    if (!ObjectRegistry::IsAlive(owner)) {
        root.destroy();
        return;
    }
    File(root, promise, owner, nullptr);
}

void StartUnownedFlow(std::coroutine_handle<> root, PromiseBase& promise, const char* reason) {
    File(root, promise, InstanceId(), reason);
}

std::vector<std::string> DescribeFlows() {
    std::vector<std::string> lines;
    for (const auto& [owner, flows] : State().files) {
        for (const auto& flow : flows) {
            if (flow->unownedReason != nullptr) {
                lines.push_back(std::string("a flow of nobody's (") + flow->unownedReason + ")");
            } else if (const Object* object = ObjectRegistry::Find(owner)) {
                lines.push_back("a flow of " + DemangledName(typeid(*object)) + " \"" + object->Name() +
                                "\"");
            } else {
                lines.push_back("a flow of a destroyed object");
            }
        }
    }
    return lines;
}

void DropAllFlows() {
    auto& st = State();
    // Frame destructors may start flows of their own; those go too.
    while (!st.files.empty()) {
        for (auto& [owner, flows] : st.files) {
            for (auto& flow : flows) MarkDrop(flow.get());
        }
        ProcessDrops();
    }
}

std::coroutine_handle<> PromiseBase::Finished(std::coroutine_handle<> self) noexcept {
    if (continuation) return Transfer(continuation);
    if (group != nullptr) {
        WhenAllGroup* g = group;
        if (exception && !g->firstError) g->firstError = exception;
        if (--g->remaining == 0 && !g->starting) return Transfer(g->parent);
        return std::noop_coroutine();
    }
    if (isRoot) {
        const std::exception_ptr error = exception;
        std::unique_ptr<Flow> owned;
        if (flow != nullptr) {
            // A flow marked for dropping never runs again, so this only guards against a stale mark.
            if (flow->dropping) std::erase(State().dropping, flow);
            owned = Unfile(flow);
        }
        // `this` lives in the frame destroyed here.
        self.destroy();
        Recycle(std::move(owned));
        if (error) ReportEscaped(error);
    }
    return std::noop_coroutine();
}

}  // namespace detail

int Scheduler::UnhandledErrorCount() {
    return detail::g_unhandledErrors;
}
void Scheduler::ResetUnhandledErrorCount() {
    detail::g_unhandledErrors = 0;
}

std::size_t Scheduler::FlowCount() {
    std::size_t count = 0;
    for (const auto& [owner, flows] : detail::State().files) count += flows.size();
    return count;
}

std::size_t Scheduler::WaitCount() {
    std::size_t count = 0;
    for (const auto& list : detail::State().waits) {
        count += static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](auto* n) { return n != nullptr; }));
    }
    return count;
}

std::size_t Scheduler::FlowCount(const Object* owner) {
    const auto& files = detail::State().files;
    auto it = files.find(owner != nullptr ? owner->GetInstanceID() : InstanceId());
    return it == files.end() ? 0 : it->second.size();
}

}  // namespace Smeltry
