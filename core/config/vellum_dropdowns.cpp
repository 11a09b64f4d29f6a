#include "core/config/vellum_dropdowns.h"

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Utils {

void VellumDropdowns::WiseEvent::Describe(Smeltry::TypeBuilder<WiseEvent>& t) {
    t.Field("value", &WiseEvent::value);
}

void VellumDropdowns::StatePair::Describe(Smeltry::TypeBuilder<StatePair>& t) {
    t.Field("stateGroupID", &StatePair::stateGroupID);
    t.Field("stateID", &StatePair::stateID);
}

void VellumDropdowns::WiseState::Describe(Smeltry::TypeBuilder<WiseState>& t) {
    t.Field("wiseStatePair", &WiseState::wiseStatePair);
}

void VellumDropdowns::SwitchPair::Describe(Smeltry::TypeBuilder<SwitchPair>& t) {
    t.Field("switchGroupID", &SwitchPair::switchGroupID);
    t.Field("switchID", &SwitchPair::switchID);
}

void VellumDropdowns::WiseSwitch::Describe(Smeltry::TypeBuilder<WiseSwitch>& t) {
    t.Field("wiseSwitchPair", &WiseSwitch::wiseSwitchPair);
}

void VellumDropdowns::DialogueLineDropDown::Describe(Smeltry::TypeBuilder<DialogueLineDropDown>& t) {
    t.Field("value", &DialogueLineDropDown::value);
}

}  // namespace Grimhollow::Utils
