/*
 * Numbers the loadout slots and sorts them into gun and perk slots.
 */
#pragma once

#include <cstdint>

namespace Grimhollow::Hub::UI::Loadout {

// The kinds of loadout slot.
enum class SlotType : std::int32_t {
    PrimaryGunSlot = 0,
    SecondaryGunSlot = 1,
    PerkSlot1 = 2,
    PerkSlot2 = 3,
};

struct SlotTypeExtensions {
    // Relies on gun slots being numbered below 2, so a gun slot added as 4 would not count.
    static constexpr bool IsGunSlot(SlotType slot) { return static_cast<std::int32_t>(slot) < 2; }
    static constexpr bool IsPerkSlot(SlotType slot) {
        return slot == SlotType::PerkSlot1 || slot == SlotType::PerkSlot2;
    }
};

}  // namespace Grimhollow::Hub::UI::Loadout
