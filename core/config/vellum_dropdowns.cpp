#include "core/config/vellum_dropdowns.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "engine/async/callback_flag.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/object.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"

namespace Grimhollow::Utils {

namespace {

// Parameters by value: the flow outlives the wrapper that started it.
Smeltry::Task<> PostAndWait(VellumDropdowns::WiseEvent event, Smeltry::Ref<const Smeltry::Object> target,
                            bool onObject) {
    Smeltry::CallbackFlag ended;
    event.Post(target.Get(), ended.Raiser());
    // The sound engine ends an event silently when its object is destroyed first; stop waiting
    // then too, or the flow would poll for a callback that never comes.
    const auto targetGone = [target, onObject] { return onObject && !target; };
    co_await ended.WaitOr(targetGone);
}

}  // namespace

void VellumDropdowns::WiseEvent::Describe(Smeltry::TypeBuilder<WiseEvent>& t) {
    t.Field("value", &WiseEvent::value);
}

void VellumDropdowns::WiseEvent::Post(const Smeltry::Object* target, Smeltry::Action onComplete) const {
    if (value == 0) {
        if (onComplete) onComplete();
        return;
    }
    Smeltry::EndOfEventCallback onEnd;
    if (onComplete) onEnd = [onComplete](Smeltry::AudioId, Smeltry::PlayingId) { onComplete(); };
    const Smeltry::PlayingId playing = Smeltry::AudioEngine::PostEvent(value, target, onEnd);
    // A refused post (an id no bank knows, the engine not up yet) will never end: tell the caller
    // now rather than leave whoever waits on the sound waiting for good.
    if (playing == Smeltry::kInvalidPlayingId && onComplete) onComplete();
}

Smeltry::Task<> VellumDropdowns::WiseEvent::PostAsync(const Smeltry::Object* target) const {
    return PostAndWait(*this, Smeltry::Ref<const Smeltry::Object>(target), target != nullptr);
}

void VellumDropdowns::WiseRtpc::Describe(Smeltry::TypeBuilder<WiseRtpc>& t) {
    t.Field("parameterId", &WiseRtpc::parameterId);
}

void VellumDropdowns::WiseRtpc::Set(float value) const {
    Smeltry::AudioEngine::SetRTPCValue(parameterId, value);
}

void VellumDropdowns::WiseRtpc::Set(const Smeltry::Object* target, float value) const {
    Smeltry::AudioEngine::SetRTPCValue(parameterId, value, target);
}

void VellumDropdowns::StatePair::Describe(Smeltry::TypeBuilder<StatePair>& t) {
    t.Field("stateGroupID", &StatePair::stateGroupID);
    t.Field("stateID", &StatePair::stateID);
}

void VellumDropdowns::WiseState::Describe(Smeltry::TypeBuilder<WiseState>& t) {
    t.Field("wiseStatePair", &WiseState::wiseStatePair);
}

void VellumDropdowns::WiseState::SetValue() const {
    Smeltry::AudioEngine::SetState(Group(), Value());
}

void VellumDropdowns::SwitchPair::Describe(Smeltry::TypeBuilder<SwitchPair>& t) {
    t.Field("switchGroupID", &SwitchPair::switchGroupID);
    t.Field("switchID", &SwitchPair::switchID);
}

void VellumDropdowns::WiseSwitch::Describe(Smeltry::TypeBuilder<WiseSwitch>& t) {
    t.Field("wiseSwitchPair", &WiseSwitch::wiseSwitchPair);
}

void VellumDropdowns::WiseSwitch::SetValue(const Smeltry::Object* target) const {
    if (Group() == 0 || Value() == 0) return;
    Smeltry::AudioEngine::SetSwitch(Group(), Value(), target);
}

void VellumDropdowns::DialogueLineDropDown::Describe(Smeltry::TypeBuilder<DialogueLineDropDown>& t) {
    t.Field("value", &DialogueLineDropDown::value);
}

const std::map<std::uint32_t, std::string>& VellumDropdowns::DialogueLineDropDown::IdToName() {
    static std::map<std::uint32_t, std::string> idToName;
    static std::uint64_t builtFor = 0;
    static bool built = false;
    const std::uint64_t banks = Smeltry::AudioEngine::BanksVersion();
    if (!built || builtFor != banks) {
        idToName.clear();
        // try_emplace keeps the first name met for an id.
        for (auto& [id, name] : Smeltry::AudioEngine::EventNames()) idToName.try_emplace(id, std::move(name));
        builtFor = banks;
        built = true;
    }
    return idToName;
}

}  // namespace Grimhollow::Utils
