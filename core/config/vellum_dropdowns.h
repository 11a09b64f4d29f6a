#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/async/task.h"
#include "engine/event/event.h"

namespace Smeltry {
class Object;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Utils {

// The designer-filled audio identifiers that configuration records and components carry, and
// the calls that post, set or switch them on the sound engine.
struct VellumDropdowns {
    struct WiseEvent {
        std::uint32_t value = 0;  // 0: no event

        WiseEvent() = default;
        WiseEvent(std::uint32_t id) : value(id) {}  // NOLINT(google-explicit-constructor)

        std::uint32_t Value() const { return value; }
        // Posts the event on the target (globally when null); `onComplete` runs when it ends. With
        // no event, `onComplete` runs at once.
        void Post(const Smeltry::Object* target, Smeltry::Action onComplete = {}) const;
        // Posts as above; completes at the first per-frame poll after the event has ended.
        Smeltry::Task<> PostAsync(const Smeltry::Object* target) const;

        bool operator==(const WiseEvent&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseEvent>& t);
    };

    struct WiseRtpc {
        std::uint32_t parameterId = 0;

        std::uint32_t ParameterId() const { return parameterId; }
        // Sets the game parameter globally.
        void Set(float value) const;
        // Sets the game parameter on the target only.
        void Set(const Smeltry::Object* target, float value) const;

        bool operator==(const WiseRtpc&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseRtpc>& t);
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
        // Sets the (global) state group to the state.
        void SetValue() const;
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
        // Sets the switch on the target, only when both the group and the switch are given.
        void SetValue(const Smeltry::Object* target) const;
        bool operator==(const WiseSwitch&) const = default;
        static void Describe(Smeltry::TypeBuilder<WiseSwitch>& t);
    };

    // A voiced dialogue line, named by its audio event id.
    struct DialogueLineDropDown {
        std::uint32_t value = 0;

        std::uint32_t Value() const { return value; }
        // Every event the loaded sound banks declare, id to name. Built on first use and again
        // whenever the set of loaded banks has changed since, so it never names a bank's events
        // from before that bank was loaded, nor keeps those of one unloaded.
        static const std::map<std::uint32_t, std::string>& IdToName();

        bool operator==(const DialogueLineDropDown&) const = default;
        static void Describe(Smeltry::TypeBuilder<DialogueLineDropDown>& t);
    };
};

}  // namespace Grimhollow::Utils
