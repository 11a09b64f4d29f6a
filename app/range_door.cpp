#include "app/range_door.h"

#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "range/menus/course_select_menu_behaviour.h"
#include "range/menus/hub_shooting_range_access_gui.h"
#include "range/menus/shooting_range_summary_panel.h"

namespace Grimhollow::App {

namespace {

Smeltry::Trellin* RangeDoorObjectAt(const std::string& path) {
    const std::size_t slash = path.find('/');
    Smeltry::Trellin* root = Smeltry::Trellin::Find(path.substr(0, slash));
    if (root == nullptr || slash == std::string::npos) return root;
    Smeltry::Transform* below = root->GetTransform()->Find(path.substr(slash + 1));
    return below != nullptr ? below->GetTrellin() : nullptr;
}

}  // namespace

bool RangeDoor::EnterFromHub() {
    auto* entry = Smeltry::FindObjectOfType<ShootingRange::HubShootingRangeAccessGui>();
    if (entry == nullptr) {
        Smeltry::Debug::LogError("The hub has no range entry");
        return false;
    }
    Smeltry::Debug::Log(kOpeningMessage);
    if (Save::SaveGameData* save = Save::SaveGameData::Instance()) save->ShootingRangeData().Unlock();
    entry->LoadShootingRange();
    return true;
}

bool RangeDoor::MenuSettledAt(std::size_t pages) {
    const auto* menu = Smeltry::FindObjectOfType<ShootingRange::CourseSelectMenuBehaviour>();
    return menu != nullptr && !menu->IsBusy() && menu->FolderHistory().size() == pages;
}

bool RangeDoor::SummaryOffersItsButtons() {
    const auto* panel = Smeltry::FindObjectOfType<ShootingRange::ShootingRangeSummaryPanel>();
    const Smeltry::CanvasGroup* buttons = panel != nullptr ? panel->buttonsAndHelpCanvasGroup.Get() : nullptr;
    return buttons != nullptr && buttons->interactable() && !panel->IsRevealing();
}

void RangeDoor::Press(const std::string& path) {
    const Smeltry::Trellin* object = RangeDoorObjectAt(path);
    Smeltry::Button* button = object != nullptr ? object->GetComponent<Smeltry::Button>() : nullptr;
    if (button == nullptr) {
        Smeltry::Debug::LogError("The range has no button at " + path);
        return;
    }
    button->onClick.Invoke();
}

void RangeDoor::PressMenuBack() {
    if (auto* menu = Smeltry::FindObjectOfType<ShootingRange::CourseSelectMenuBehaviour>())
        menu->HandleBackRequested();
}

}  // namespace Grimhollow::App
