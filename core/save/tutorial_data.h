/*
 * Stores the finished tutorials as bits of one integer, which is the single field saved, so the
 * enumerators' values are part of the save format and must stay as they are.
 */
#pragma once

#include <cstdint>

#include "engine/reflect/type_registry.h"

namespace Grimhollow::Save {

// The mini-tutorials, as flags (there is no value 1).
enum class TutorialItem : std::uint32_t {
    None = 0,
    SwitchWeapon = 2,
    Throwers = 4,
    Feral = 8,
    Toughs = 16,
    Screamers = 32,
    Buffers = 64,
    Boss = 128,
};

class TutorialData {
  public:
    void SetTutorialComplete(TutorialItem item) { finishedTutorials |= static_cast<std::uint32_t>(item); }
    // True when at least one bit of the item is set: after Throwers and Feral the field is 4 | 8 =
    // 12. None has no bits and gives false.
    bool HasDoneTutorial(TutorialItem item) const {
        return (finishedTutorials & static_cast<std::uint32_t>(item)) != 0;
    }
    void ResetAllTutorials() { finishedTutorials = 0; }
    std::uint32_t FinishedTutorials() const { return finishedTutorials; }
    static void Describe(Smeltry::TypeBuilder<TutorialData>& t) {
        t.Field("finishedTutorials", &TutorialData::finishedTutorials);
    }

  private:
    std::uint32_t finishedTutorials = 0;
};

}  // namespace Grimhollow::Save
