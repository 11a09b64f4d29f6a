#pragma once

#include <cstdint>

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Utils {

// The designer-filled audio identifiers that configuration records carry. Only their data lives
// here; posting and setting them belongs with the audio helpers.
struct VellumDropdowns {
    struct WiseEvent {
        std::uint32_t value = 0;  // 0: no event

        std::uint32_t Value() const { return value; }
        bool operator==(const WiseEvent&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseEvent>& t);
    };

    struct StatePair {
        std::uint32_t stateGroupID = 0;
        std::uint32_t stateID = 0;
        bool operator==(const StatePair&) const = default;
        static void Describe(Smeltry::TypeBuilder<StatePair>& t);
    };

    struct WiseState {
        StatePair wiseStatePair;

        std::uint32_t Group() const { return wiseStatePair.stateGroupID; }
        std::uint32_t Value() const { return wiseStatePair.stateID; }
        bool operator==(const WiseState&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseState>& t);
    };

    struct SwitchPair {
        std::uint32_t switchGroupID = 0;
        std::uint32_t switchID = 0;
        bool operator==(const SwitchPair&) const = default;
        static void Describe(Smeltry::TypeBuilder<SwitchPair>& t);
    };

    struct WiseSwitch {
        SwitchPair wiseSwitchPair;

        std::uint32_t Group() const { return wiseSwitchPair.switchGroupID; }
        std::uint32_t Value() const { return wiseSwitchPair.switchID; }
        bool operator==(const WiseSwitch&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseSwitch>& t);
    };

    // A voiced dialogue line, named by its audio event id.
    struct DialogueLineDropDown {
        std::uint32_t value = 0;

        std::uint32_t Value() const { return value; }
        bool operator==(const DialogueLineDropDown&) const = default;
        static void Describe(Smeltry::TypeBuilder<DialogueLineDropDown>& t);
    };
};

}  // namespace Grimhollow::Utils
