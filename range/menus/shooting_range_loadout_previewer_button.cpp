/*
 * Builds the gun slots of a course's fixed loadout and hands them to the preview animator. Init
 * makes a temporary loadout from the course config and the content library, then keeps the slots
 * that really carry a gun. It can be called again for another course, replacing the earlier slots.
 */
#include "range/menus/shooting_range_loadout_previewer_button.h"

#include "core/config/content_library.h"
#include "core/config/shooting_range_course_config.h"
#include "core/save/save_content.h"
#include "core/save/temporary_loadout.h"
#include "core/startup/core_scene.h"
#include "hub/loadout/loadout_preview_animator.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::ShootingRange {

void ShootingRangeLoadoutPreviewerButton::Describe(
    Smeltry::TypeBuilder<ShootingRangeLoadoutPreviewerButton>& t) {
    t.Field("loadoutPreviewAnimator", &ShootingRangeLoadoutPreviewerButton::loadoutPreviewAnimator);
}

ShootingRangeLoadoutPreviewerButton::ShootingRangeLoadoutPreviewerButton() = default;
ShootingRangeLoadoutPreviewerButton::~ShootingRangeLoadoutPreviewerButton() = default;

void ShootingRangeLoadoutPreviewerButton::Init(const AbstractShootingRangeCourse& shootingRangeCourse) {
    const Config::ShootingRangeCourseConfig* config = shootingRangeCourse.CourseConfig();
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    // Both are emptied first, so a course without a config, or a missing library, leads to an
    // empty preview and not to the last course's guns.
    equippedSlots.clear();
    temporaryLoadout.reset();
    if (config != nullptr && library != nullptr) {
        const Save::OverrideLoadout& fixed = config->CustomLoadout();
        temporaryLoadout =
            Save::TemporaryLoadout::CreateTemporaryLoadout(fixed, Save::SaveContent::From(*library));
        // A slot counts when the loadout has that weapon and its gun id is not 0. The primary goes
        // in before the secondary, so a loadout with just a secondary yields a list of one.
        if (fixed.HasPrimaryWeapon() && fixed.PrimaryWeaponGunId() != 0)
            equippedSlots.push_back(temporaryLoadout->PrimaryWeaponSlot());
        if (fixed.HasSecondaryWeapon() && fixed.SecondaryWeaponGunId() != 0)
            equippedSlots.push_back(temporaryLoadout->SecondaryWeaponSlot());
    }
    if (Hub::LoadoutPreviewAnimator* animator = loadoutPreviewAnimator.Get()) animator->Init(equippedSlots);
}

}  // namespace Grimhollow::ShootingRange
