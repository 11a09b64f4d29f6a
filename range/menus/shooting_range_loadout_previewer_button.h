#pragma once

#include <memory>
#include <vector>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Save {
class LoadoutSlot;
class TemporaryLoadout;
}  // namespace Grimhollow::Save
namespace Grimhollow::Hub {
class LoadoutPreviewAnimator;
}

namespace Grimhollow::ShootingRange {

class AbstractShootingRangeCourse;

// The launch panel's loadout card for a course: the guns of the course's fixed loadout, which the
// player is handed for the run whatever they own.
class ShootingRangeLoadoutPreviewerButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(ShootingRangeLoadoutPreviewerButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<ShootingRangeLoadoutPreviewerButton>& t);

    ShootingRangeLoadoutPreviewerButton();
    ~ShootingRangeLoadoutPreviewerButton() override;

    void Init(const AbstractShootingRangeCourse& shootingRangeCourse);

    const std::vector<std::shared_ptr<Save::LoadoutSlot>>& EquippedSlots() const { return equippedSlots; }

    Smeltry::Ref<Hub::LoadoutPreviewAnimator> loadoutPreviewAnimator;

  private:
    // The slots' items belong to this loadout, so it lives as long as the card shows them.
    std::shared_ptr<Save::TemporaryLoadout> temporaryLoadout;
    std::vector<std::shared_ptr<Save::LoadoutSlot>> equippedSlots;
};

}  // namespace Grimhollow::ShootingRange
