#pragma once

namespace Grimhollow::Hub::UI::Loadout {

// The loadout slot kinds; a gun definition names the slot it belongs in.
enum class SlotType {
    PrimaryGunSlot = 0,
    SecondaryGunSlot = 1,
    PerkSlot1 = 2,
    PerkSlot2 = 3,
};

}  // namespace Grimhollow::Hub::UI::Loadout
