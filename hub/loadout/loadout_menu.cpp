/*
 * Shows and hides a row of loadout slots, and can slide the selected one between its own place and
 * that of the first slot. Scene initialization records where each slot rests and listens for
 * selections; the slides rely on those records. A backward show and a forward hide work slot by
 * slot, while the other directions leave the transition to the canvas animator. Each show or hide
 * raises a shared generation number, which ends a slide still under way.
 */
#include "hub/loadout/loadout_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/async/waits.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/loadout/loadout_slot_behaviour.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Hub {

using UI::UiAnimationType;

void LoadoutMenu::Describe(Smeltry::TypeBuilder<LoadoutMenu>& t) {
    t.Field("canvasAnimator", &LoadoutMenu::canvasAnimator);
    t.Field("slots", &LoadoutMenu::slots);
}

void LoadoutMenu::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void LoadoutMenu::HandleSceneInitialized() {
    // Emptied first, so a second initialization doesn't append to the old records and shift the
    // indexes.
    transforms.clear();
    initialPositions.clear();
    slotSelections.Clear();
    for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : slots) {
        LoadoutSlotBehaviour* slot = held.Get();
        Smeltry::Transform* transform = slot != nullptr ? slot->GetTrellin()->GetTransform() : nullptr;
        // A missing slot still gets an entry, which keeps both lists in step with the slot
        // indexes.
        transforms.emplace_back(transform);
        initialPositions.push_back(transform != nullptr ? transform->LocalPosition() : glm::vec3(0.0f));
        if (slot == nullptr) continue;
        // Subscribed before Init, so a selection announced during Init is not missed.
        slotSelections.Add(slot->OnSlotSelected.Add(this, [this](int index) { selectedSlotIndex = index; }));
        slot->Init();
    }
}

LoadoutSlotBehaviour* LoadoutMenu::SelectedSlot() const {
    // An index outside the list means no selection, and callers get null, as they do for an empty
    // entry.
    if (selectedSlotIndex < 0 || selectedSlotIndex >= static_cast<int>(slots.size())) return nullptr;
    return slots[static_cast<std::size_t>(selectedSlotIndex)].Get();
}

Smeltry::Task<> LoadoutMenu::Move(int slotIndex, glm::vec3 from, glm::vec3 to, float duration) {
    // Remembered at the start and compared on every frame. When a newer show or hide has raised
    // the number, the slide stops and leaves the slot where it is.
    const int generation = moveGeneration;
    const Smeltry::Ref<Smeltry::Transform> target = transforms[static_cast<std::size_t>(slotIndex)];
    float elapsed = 0.0f;
    while (true) {
        Smeltry::Transform* transform = target.Get();
        if (transform == nullptr || generation != moveGeneration) co_return;
        // A duration of zero or less jumps straight to the end. Capping at 1 makes the last step
        // land on the target however long the frame was.
        const float t = duration > 0.0f ? std::min(1.0f, elapsed / duration) : 1.0f;
        // Sine in-out.
        const float eased = 0.5f - 0.5f * std::cos(t * 3.14159265f);
        transform->SetLocalPosition(from + (to - from) * eased);
        if (t >= 1.0f) co_return;
        co_await Smeltry::NextFrame();
        // Unscaled, so the slide keeps its pace when game time is slowed or paused.
        elapsed += Smeltry::Time::unscaledDeltaTime();
    }
}

Smeltry::Task<> LoadoutMenu::ShowAsync(UiAnimationType type) {
    ++moveGeneration;
    LoadoutSlotBehaviour* selected = SelectedSlot();
    // Without recorded positions there is nothing to slide between, so the selected slot is then
    // treated as one that stays put.
    const bool moves = selected != nullptr && SelectedSlotMoves() && !initialPositions.empty();
    if (type != UiAnimationType::Backward) {
        for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : slots)
            if (LoadoutSlotBehaviour* slot = held.Get()) slot->Refresh();
        if (selected != nullptr) selected->Refresh();
        if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
        co_return;
    }
    for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : slots) {
        LoadoutSlotBehaviour* slot = held.Get();
        // A sliding slot is left out here and shown after the loop, since a forward hide never
        // deactivated it.
        if (slot == nullptr || (moves && slot == selected)) continue;
        slot->GetTrellin()->SetActive(true);
        slot->Show();
    }
    if (selected == nullptr) co_return;
    selected->Show();
    if (moves) {
        const Smeltry::Ref<LoadoutSlotBehaviour> kept(selected);
        // With slot 2 selected, it travels from slot 0's resting place back to its own.
        co_await Move(selectedSlotIndex, initialPositions.front(),
                      initialPositions[static_cast<std::size_t>(selectedSlotIndex)], MOVE_IN_DURATION);
        // Looked up again because the slot may have been destroyed while the slide was waiting for
        // frames.
        if (LoadoutSlotBehaviour* slot = kept.Get()) slot->SetInteractable(true);
    } else {
        selected->SetInteractable(true);
    }
}

Smeltry::Task<> LoadoutMenu::HideAsync(UiAnimationType type) {
    ++moveGeneration;
    LoadoutSlotBehaviour* selected = SelectedSlot();
    const bool moves = selected != nullptr && SelectedSlotMoves() && !initialPositions.empty();
    if (type == UiAnimationType::Forward) {
        for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : slots) {
            LoadoutSlotBehaviour* slot = held.Get();
            // The sliding slot has to stay active to be seen moving; the others are switched off
            // at once.
            if (slot == nullptr || (moves && slot == selected)) continue;
            slot->Hide();
            slot->GetTrellin()->SetActive(false);
        }
        if (selected == nullptr) co_return;
        // Input is cut before the slide begins, so the slot can't be used on its way.
        selected->SetInteractable(false);
        if (moves) {
            const Smeltry::Ref<LoadoutSlotBehaviour> kept(selected);
            co_await Move(selectedSlotIndex, initialPositions[static_cast<std::size_t>(selectedSlotIndex)],
                          initialPositions.front(), MOVE_OUT_DURATION);
            if (LoadoutSlotBehaviour* slot = kept.Get()) slot->Hide();
        } else {
            selected->Hide();
        }
        co_return;
    }
    // Puts the slots back into their shown state first, then lets the canvas animator hide the
    // menu as a whole.
    for (const Smeltry::Ref<LoadoutSlotBehaviour>& held : slots) {
        LoadoutSlotBehaviour* slot = held.Get();
        if (slot == nullptr || (moves && slot == selected)) continue;
        slot->Show();
        slot->GetTrellin()->SetActive(true);
    }
    if (selected != nullptr) {
        selected->SetInteractable(true);
        if (moves) {
            // A slide cut short by the new generation may have left the slot midway, so it is set
            // back to its resting place directly.
            if (Smeltry::Transform* transform = transforms[static_cast<std::size_t>(selectedSlotIndex)].Get())
                transform->SetLocalPosition(initialPositions[static_cast<std::size_t>(selectedSlotIndex)]);
        }
        selected->Show();
    }
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

}  // namespace Grimhollow::Hub
