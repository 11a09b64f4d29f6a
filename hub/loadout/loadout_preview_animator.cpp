/*
 * Runs the card that shows equipped slots one after another and grows under the pointer. Init
 * takes the list, draws the first slot and starts CycleFlow, which waits, slides the card out,
 * swaps the slot while it is hidden and slides it back in. RefreshItemImage is the one place that
 * turns the current slot into pictures and the marked pip, and both cycling and hovering go
 * through it. Movement and scaling are separate coroutines with a generation number each, so
 * hovering can restart the scale without disturbing the slide.
 */
#include "hub/loadout/loadout_preview_animator.h"

#include <algorithm>
#include <cmath>

#include "core/config/content_library.h"
#include "core/save/inventory_item.h"
#include "core/save/loadout_slot.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/ui/canvas_animator.h"
#include "hub/weapon_render_target_library.h"
#include "mission/session/weapon_render_target_library_access_service.h"

namespace Grimhollow::Hub {

void LoadoutPreviewAnimator::Describe(Smeltry::TypeBuilder<LoadoutPreviewAnimator>& t) {
    t.Inject("weaponRenderTargetLibraryAccessService",
             &LoadoutPreviewAnimator::weaponRenderTargetLibraryAccessService);
    t.Field("pips", &LoadoutPreviewAnimator::pips);
    t.Field("background", &LoadoutPreviewAnimator::background);
    t.Field("hoveredColor", &LoadoutPreviewAnimator::hoveredColor);
    t.Field("highlightAkEvent", &LoadoutPreviewAnimator::highlightAkEvent);
    t.Field("titleText", &LoadoutPreviewAnimator::titleText);
    t.Field("itemImage", &LoadoutPreviewAnimator::itemImage);
    t.Field("weaponImageMain", &LoadoutPreviewAnimator::weaponImageMain);
    t.Field("weaponImageAlt", &LoadoutPreviewAnimator::weaponImageAlt);
    t.Field("canvasAnimator", &LoadoutPreviewAnimator::canvasAnimator);
}

namespace {

// Gives null when no animator is set or its object has no RectTransform, so callers check before
// they move anything.
Smeltry::RectTransform* CardRect(const Smeltry::Ref<UI::CanvasAnimator>& animator) {
    UI::CanvasAnimator* card = animator.Get();
    return card != nullptr ? card->GetTrellin()->GetComponent<Smeltry::RectTransform>() : nullptr;
}

}  // namespace

void LoadoutPreviewAnimator::Awake() {
    equippedSlots.clear();
    // Remembered before hovering replaces it with hoveredColor, so that OnPointerExit can put it
    // back.
    if (const Smeltry::Image* image = background.Get()) normalColor = image->color();
    if (const Smeltry::RectTransform* rect = CardRect(canvasAnimator)) cardHome = rect->anchoredPosition();
    if (UI::CanvasAnimator* card = canvasAnimator.Get()) card->Show();
}

void LoadoutPreviewAnimator::OnDestroy() {
    // Raising both numbers makes every suspended cycle, slide and scale end at its next check
    // instead of animating a destroyed card.
    ++cycleGeneration;
    ++scaleGeneration;
}

void LoadoutPreviewAnimator::Init(const std::vector<std::shared_ptr<Save::LoadoutSlot>>& slots) {
    equippedSlots = slots;
    if (LoadoutPips* shown = pips.Get()) {
        shown->SetAmountOfPipsVisible(static_cast<int>(equippedSlots.size()));
        shown->SetPipHighlighted(0);
    }
    currentSlot = 0;
    slot = equippedSlots.empty() ? nullptr : equippedSlots.front();
    RefreshItemImage();
    // Ends the cycle of an earlier Init and raises the number the new one is given. Without it a
    // second Init would leave two loops running, both advancing currentSlot.
    Stop();
    // A single slot has nothing to slide to, so it stays still and IsCycling reports false.
    if (equippedSlots.size() > 1) {
        isCycling = true;
        CycleFlow(cycleGeneration).Forget(this);
    }
}

void LoadoutPreviewAnimator::Stop() {
    ++cycleGeneration;
    isCycling = false;
}

// One round is a 2.0 s wait, 0.35 s sliding from 0 to -60 and 0.35 s from 60 back to 0, so the
// card leaves on one side and returns from the other.
Smeltry::Task<> LoadoutPreviewAnimator::CycleFlow(int generation) {
    while (generation == cycleGeneration) {
        co_await Smeltry::Delay(INTERVAL, Smeltry::Clock::Unscaled);
        // Init or Stop may have run during the wait, so the number is checked again after it;
        // otherwise an old loop could hide the card or step through the new list.
        if (generation != cycleGeneration) co_return;
        if (UI::CanvasAnimator* card = canvasAnimator.Get()) card->Hide();
        co_await Slide(generation, 0.0f, -MOVEMENT_OFFSET, true);
        if (generation != cycleGeneration) co_return;
        NextSlot();
        if (UI::CanvasAnimator* card = canvasAnimator.Get()) card->Show();
        co_await Slide(generation, MOVEMENT_OFFSET, 0.0f, false);
    }
}

// Halfway through, at t = 0.5, the way out has covered 1 - sqrt(0.75), about 0.13, and stands near
// -8; the way back has covered sqrt(0.75), about 0.87, and stands near 8. The card is therefore
// fastest around the swap and slowest near its resting place.
Smeltry::Task<> LoadoutPreviewAnimator::Slide(int generation, float fromOffset, float toOffset, bool easeIn) {
    Smeltry::RectTransform* rect = CardRect(canvasAnimator);
    if (rect == nullptr) {
        // With no card to move, the same time still passes, so the slots keep their pace.
        co_await Smeltry::Delay(MOVEMENT_DURATION, Smeltry::Clock::Unscaled);
        co_return;
    }
    const glm::vec2 home = cardHome;
    float elapsed = 0.0f;
    while (generation == cycleGeneration) {
        // The cap makes the last frame land exactly on toOffset and keeps the values under the
        // square roots from going negative.
        const float t = std::min(1.0f, elapsed / MOVEMENT_DURATION);
        // Circular in on the way out, circular out on the way back.
        const float eased =
            easeIn ? 1.0f - std::sqrt(1.0f - t * t) : std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        // Each position is worked out from the fixed home, never from the last position, so
        // rounding and aborted slides do not add up to a drift.
        if (Smeltry::RectTransform* card = CardRect(canvasAnimator))
            card->SetAnchoredPosition(home + glm::vec2(fromOffset + (toOffset - fromOffset) * eased, 0.0f));
        if (t >= 1.0f) co_return;
        co_await Smeltry::NextFrame();
        elapsed += Smeltry::Time::unscaledDeltaTime();
    }
}

Smeltry::Task<> LoadoutPreviewAnimator::Scale(int generation, float target) {
    UI::CanvasAnimator* card = canvasAnimator.Get();
    if (card == nullptr) co_return;
    const Smeltry::Ref<Smeltry::Trellin> object(card->GetTrellin());
    // Starts from the scale the card has now, so leaving halfway through the growth shrinks it
    // from there without a jump.
    const glm::vec3 from = object->GetTransform()->LocalScale();
    float elapsed = 0.0f;
    while (generation == scaleGeneration && object.Get() != nullptr) {
        const float t = std::min(1.0f, elapsed / SCALE_DURATION);
        // Half a cosine wave, slow at both ends: t of 0, 0.5 and 1 gives 0, 0.5 and 1.
        const float eased = 0.5f - 0.5f * std::cos(t * 3.14159265f);
        object->GetTransform()->SetLocalScale(from + (glm::vec3(target) - from) * eased);
        if (t >= 1.0f) co_return;
        co_await Smeltry::NextFrame();
        elapsed += Smeltry::Time::unscaledDeltaTime();
    }
}

void LoadoutPreviewAnimator::NextSlot() {
    if (equippedSlots.empty()) return;
    // Wraps to the first slot after the last: three slots run 0, 1, 2, 0.
    currentSlot = (currentSlot + 1) % static_cast<int>(equippedSlots.size());
    slot = equippedSlots[static_cast<std::size_t>(currentSlot)];
    RefreshItemImage();
}

void LoadoutPreviewAnimator::RefreshItemImage() {
    if (slot == nullptr) return;
    const std::shared_ptr<Save::InventoryItem> item = slot->CurrentItem();
    Smeltry::Image* icon = itemImage.Get();
    Smeltry::RawImage* mainImage = weaponImageMain.Get();
    Smeltry::RawImage* altImage = weaponImageAlt.Get();
    if (item == nullptr) {
        if (icon != nullptr) {
            icon->SetEnabled(false);
            icon->SetSprite(nullptr);
        }
        itemSprite = {};
        if (mainImage != nullptr) mainImage->SetEnabled(false);
        if (altImage != nullptr) altImage->SetEnabled(false);
    } else if (const auto* gun = dynamic_cast<const Save::GunInventoryItem*>(item.get())) {
        if (icon != nullptr) icon->SetEnabled(false);
        const std::shared_ptr<Save::LoadoutSlot> holder = item->CurrentSlot();
        // The gun's own slot decides which image it uses: slot ID 0 means main, while any other
        // slot, or none, means alt.
        const bool isMain = holder != nullptr && holder->ID() == 0;
        if (mainImage != nullptr) mainImage->SetEnabled(isMain);
        if (altImage != nullptr) altImage->SetEnabled(!isMain);
        if (const Gameplay::WeaponRenderTargetLibraryAccessService* access =
                weaponRenderTargetLibraryAccessService.Get()) {
            if (WeaponRenderTargetLibrary* targets = access->Library())
                targets->TryDisplayWeapon(gun->GunId(), isMain, -1);
        }
    } else {
        if (mainImage != nullptr) mainImage->SetEnabled(false);
        if (altImage != nullptr) altImage->SetEnabled(false);
        // Cleared before the lookup, so that without a content library the sprite of the previous
        // item is not kept.
        itemSprite = {};
        if (Config::ContentLibrary* library = Core::CoreScene::ContentLibrary())
            library->GetSprite(item.get(), itemSprite);
        if (icon != nullptr) {
            icon->SetEnabled(true);
            // The icon's colour depends on hovering, which is why both pointer handlers call this
            // method after setting isHovered.
            icon->SetColor(isHovered ? Smeltry::Color::black() : Smeltry::Color::white());
        }
    }
    if (LoadoutPips* shown = pips.Get()) shown->SetPipHighlighted(currentSlot);
}

void LoadoutPreviewAnimator::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    isHovered = true;
    // The increment ends any scale still running and numbers the new one in the same step, so two
    // never pull at the card at once.
    Scale(++scaleGeneration, SCALE_VALUE).Forget(this);
    highlightAkEvent.Post(GetTrellin());
    if (Smeltry::Image* image = background.Get()) image->SetColor(hoveredColor);
    if (Smeltry::Text* title = titleText.Get()) title->SetColor(Smeltry::Color::black());
    if (LoadoutPips* shown = pips.Get()) shown->SetDarkMode(true);
    RefreshItemImage();
}

void LoadoutPreviewAnimator::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    isHovered = false;
    Scale(++scaleGeneration, 1.0f).Forget(this);
    if (Smeltry::Image* image = background.Get()) image->SetColor(normalColor);
    if (Smeltry::Text* title = titleText.Get()) title->SetColor(Smeltry::Color::white());
    if (LoadoutPips* shown = pips.Get()) shown->SetDarkMode(false);
    RefreshItemImage();
}

}  // namespace Grimhollow::Hub
