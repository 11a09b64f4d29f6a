#pragma once

#include <cstdint>

#include "engine/reflect/type_registry.h"

// The authored audio identifiers that configuration records hold. Only their stored shape lives
// here; posting and setting them belongs with the audio helpers.
namespace Grimhollow::Utils::VellumDropdowns {

struct SwitchPair {
    SMELTRY_TYPE(SwitchPair, void)

  public:
    std::uint32_t switchGroupID = 0;
    std::uint32_t switchID = 0;

    static void Describe(Smeltry::TypeBuilder<SwitchPair>& t) {
        t.Field("switchGroupID", &SwitchPair::switchGroupID).Public();
        t.Field("switchID", &SwitchPair::switchID).Public();
    }
};

// An audio switch: a switch group and the switch to set in it.
class WiseSwitch {
    SMELTRY_TYPE(WiseSwitch, void)

  public:
    WiseSwitch() = default;
    WiseSwitch(std::uint32_t group, std::uint32_t value) : wiseSwitchPair{group, value} {}

    std::uint32_t Group() const { return wiseSwitchPair.switchGroupID; }
    std::uint32_t Value() const { return wiseSwitchPair.switchID; }

    static void Describe(Smeltry::TypeBuilder<WiseSwitch>& t) {
        t.Field("wiseSwitchPair", &WiseSwitch::wiseSwitchPair);
    }

  private:
    SwitchPair wiseSwitchPair;
};

// A voiced dialogue line, named by its audio event id.
class DialogueLineDropDown {
    SMELTRY_TYPE(DialogueLineDropDown, void)

  public:
    DialogueLineDropDown() = default;
    explicit DialogueLineDropDown(std::uint32_t value) : value(value) {}

    std::uint32_t Value() const { return value; }

    static void Describe(Smeltry::TypeBuilder<DialogueLineDropDown>& t) {
        t.Field("value", &DialogueLineDropDown::value);
    }

  private:
    std::uint32_t value = 0;
};

}  // namespace Grimhollow::Utils::VellumDropdowns
