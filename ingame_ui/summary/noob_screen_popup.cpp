/*
 * Runs a modal popup as a coroutine. ShowAsync raises a flag, hooks the two buttons and then waits
 * until the flag drops or the popup is destroyed. Both buttons end in Hide, the equip button after
 * trying to equip the perk, so Hide is the one place that releases the waiting caller.
 */
#include "ingame_ui/summary/noob_screen_popup.h"

#include "core/config/perk_type.h"
#include "core/save/save_game_data.h"
#include "engine/async/async.h"
#include "engine/ui/button.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::LevelSummary {

void NoobScreenPopup::Describe(Smeltry::TypeBuilder<NoobScreenPopup>& t) {
    t.Field("canvasAnimator", &NoobScreenPopup::canvasAnimator);
    t.Field("equipButton", &NoobScreenPopup::equipButton);
    t.Field("continueButton", &NoobScreenPopup::continueButton);
    t.Field("equipEvent", &NoobScreenPopup::equipEvent);
    t.Field("closeEvent", &NoobScreenPopup::closeEvent);
}

Smeltry::Task<> NoobScreenPopup::ShowAsync() {
    // Raised before the wait starts, because a false flag would make the wait finish at once.
    isShowing = true;
    if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->ShowInstant();
    if (Smeltry::Button* button = equipButton.Get()) button->onClick.Add(this, &NoobScreenPopup::HandleEquip);
    if (Smeltry::Button* button = continueButton.Get()) button->onClick.Add(this, &NoobScreenPopup::Hide);
    // The wait holds a Ref and not a bare this: if the popup is destroyed while shown, Get() gives
    // null and the wait ends without reading isShowing.
    const Smeltry::Ref<NoobScreenPopup> self(this);
    const auto showing = [self] { return self.Get() != nullptr && self->isShowing; };
    co_await Smeltry::WaitWhile(showing);
}

void NoobScreenPopup::HandleEquip() {
    if (Smeltry::Button* button = equipButton.Get()) equipEvent.Post(button->GetTrellin());
    // Equipping the perk the slot already holds, or one the player does not own, would throw and
    // leave the popup up for good: only an owned perk not yet there is equipped, and the popup
    // closes either way.
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    const auto perk = save->Inventory().FindPerk(Config::PerkType::Apprentice);
    const auto slot = save->Loadout().PerkSlot1();
    if (perk != nullptr && slot != nullptr && slot->CanEquip(perk)) slot->Equip(perk);
    // Hide posts closeEvent as well, so an equip click reports equipEvent first and closeEvent
    // after it.
    Hide();
}

void NoobScreenPopup::Hide() {
    if (Smeltry::Button* button = continueButton.Get()) closeEvent.Post(button->GetTrellin());
    if (Hub::UI::CanvasAnimator* canvas = canvasAnimator.Get()) canvas->HideInstant();
    // This lets ShowAsync finish, whichever button was pressed.
    isShowing = false;
}

void NoobScreenPopup::OnDestroy() {
    if (Smeltry::Button* button = equipButton.Get()) button->onClick.Clear();
    if (Smeltry::Button* button = continueButton.Get()) button->onClick.Clear();
}

}  // namespace Grimhollow::LevelSummary
