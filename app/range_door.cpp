/*
 * Tells whether the range's menu or summary is ready for a press by finding the component afresh
 * at each call. No state is kept here, and a menu or panel that is not found reads as not ready.
 */
#include "app/range_door.h"

#include "engine/scene/object_queries.h"
#include "engine/ui/canvas_group.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/shooting_range_summary_panel.h"

namespace Grimhollow::App {

bool RangeDoor::MenuSettledAt(std::size_t pages) {
    const auto* menu = Smeltry::FindObjectOfType<ShootingRange::CourseSelectMenuBehaviour>();
    return menu != nullptr && !menu->IsBusy() && menu->FolderHistory().size() == pages;
}

bool RangeDoor::SummaryOffersItsButtons() {
    const auto* panel = Smeltry::FindObjectOfType<ShootingRange::ShootingRangeSummaryPanel>();
    // A missing panel and an unset group both give null here, so the single test below also covers
    // the use of the panel.
    const Smeltry::CanvasGroup* buttons = panel != nullptr ? panel->buttonsAndHelpCanvasGroup.Get() : nullptr;
    return buttons != nullptr && buttons->interactable() && !panel->IsRevealing();
}

}  // namespace Grimhollow::App
