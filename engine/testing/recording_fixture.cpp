/*
 * Recorders append each callback to the fixture's list, and the query methods filter that list by
 * the hook name at the end of each entry, keeping its order.
 */
#include "engine/testing/recording_fixture.h"

namespace Smeltry::Testing {

namespace {

// Takes what follows the last dot, so a label may hold dots itself: "a.b.Update" gives "Update".
// The view points into the given string and must not outlive it.
std::string_view HookOf(const std::string& call) {
    return std::string_view(call).substr(call.rfind('.') + 1);
}

bool IsPerFrame(const std::string& call) {
    const std::string_view hook = HookOf(call);
    return hook == "Update" || hook == "LateUpdate" || hook == "FixedUpdate";
}

}  // namespace

// The list is held by reference and must outlive the recorder.
RecordingFixture::Recorder::Recorder(std::string label, std::vector<std::string>& calls)
    : label_(std::move(label)), calls_(calls) {}

void RecordingFixture::Recorder::On(const std::string& hook, std::function<void()> action) {
    // A second action for the same hook replaces the first.
    actions_[hook] = std::move(action);
}

void RecordingFixture::Recorder::Record(const std::string& hook) {
    // Recorded first, so calls that the action sets off come later in the list.
    calls_.push_back(label_ + "." + hook);
    auto it = actions_.find(hook);
    if (it == actions_.end()) return;
    // The action may destroy this component; keep the callable alive until it returns.
    const std::function<void()> action = it->second;
    action();
}

Ref<RecordingFixture::Recorder> RecordingFixture::AddRecorder(Trellin* trellin, std::string label) {
    return trellin->AddComponent<Recorder>(std::move(label), calls);
}

Ref<RecordingFixture::Recorder> RecordingFixture::CreateRecorded(const std::string& name) {
    return AddRecorder(Trellin::Create(name), name);
}

std::vector<std::string> RecordingFixture::CallsTo(std::initializer_list<std::string_view> hooks) const {
    std::vector<std::string> out;
    for (const auto& call : calls) {
        for (std::string_view hook : hooks) {
            // A hook named twice in the list yields its calls twice.
            if (HookOf(call) == hook) out.push_back(call);
        }
    }
    return out;
}

std::vector<std::string> RecordingFixture::LifecycleCalls() const {
    std::vector<std::string> out;
    for (const auto& call : calls) {
        if (!IsPerFrame(call)) out.push_back(call);
    }
    return out;
}

}  // namespace Smeltry::Testing
