/*
 * Runs a course as a loop of wait, group and holster. RequestStartCurrentGroup starts a random
 * wait, StartCurrentGroup sets hasBegun and unlocks the gun, and CheckGameFinished then ends the
 * run, asks for the gun to be put away or goes straight to the next wait. Once the gun is put
 * away, HandleGunDropped reloads it, and the reload's callback leads back to the wait. While
 * hasBegun is set, the drop handler and the request for a new wait both return at once.
 */
#include "range/quickdraw_shooting_range_course.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "combat/guns/magazine_scanner.h"
#include "engine/localization/localization_manager.h"
#include "engine/math/random.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/player_belt.h"
#include "mission/session/i_player_belt_access_service.h"

namespace Grimhollow::ShootingRange {

void QuickdrawShootingRangeCourse::Describe(Smeltry::TypeBuilder<QuickdrawShootingRangeCourse>& t) {
    t.Field("toolTipText", &QuickdrawShootingRangeCourse::toolTipText);
    t.Field("randomDelayRange", &QuickdrawShootingRangeCourse::randomDelayRange);
    t.Inject("beltAccessService", &QuickdrawShootingRangeCourse::beltAccessService);
}

QuickdrawShootingRangeCourse::QuickdrawShootingRangeCourse() {
    // The wait before a group runs on scaled time, so slowing the game's time stretches it.
    readyTimer.SetUseScaledTime(true);
}

void QuickdrawShootingRangeCourse::SetGunTakeable(bool value) {
    Gameplay::Weapons::Gun* gun = currentGun.Get();
    Gameplay::AbstractHoldable* holdable = gun != nullptr ? gun->GunHoldable() : nullptr;
    if (holdable == nullptr) return;
    holdable->SetCanBePickedUp(value);
    holdable->SetCanBeGrabbed(value);
}

void QuickdrawShootingRangeCourse::StartGame() {
    AbstractShootingRangeCourse::StartGame();
    Gameplay::IPlayerBeltAccessService* access = beltAccessService.Get();
    if (Gameplay::PlayerBelt* belt = access != nullptr ? access->Belt() : nullptr)
        belt->SetQuickdrawMode(true);
    // Cleared before subscribing, so a second start does not leave two handlers on the gun's
    // event.
    droppedSubscriptions.Clear();
    if (Gameplay::Weapons::Gun* gun = currentGun.Get()) {
        droppedSubscriptions.Add(
            gun->OnDeactivated.Subscribe(this, &QuickdrawShootingRangeCourse::HandleGunDropped));
    }
    // The gun stays locked until StartCurrentGroup, so it cannot be drawn during the wait.
    SetGunTakeable(false);
}

void QuickdrawShootingRangeCourse::RequestStartCurrentGroup() {
    if (hasBegun) return;
    // Totals are reset for the first group alone; later groups keep adding to the same run.
    if (currentGroupIndex == 0) {
        runScore = 0.0f;
        runTime = 0.0f;
        runDps = 0.0f;
    }
    readyTimer.Start(Smeltry::Random::Range(randomDelayRange.from, randomDelayRange.to),
                     [this] { StartCurrentGroup(); });
    ShowToolTip(READY_TEXT_LOCALIZATION_ID);
}

void QuickdrawShootingRangeCourse::StartCurrentGroup() {
    hasBegun = true;
    AbstractShootingRangeCourse::StartCurrentGroup();
    HideToolTip();
    SetGunTakeable(true);
}

void QuickdrawShootingRangeCourse::CheckGameFinished() {
    ++currentGroupIndex;
    // The index has already moved on: with two groups it is 1 after the first, which continues,
    // and 2 after the second, which finishes.
    if (currentGroupIndex >= static_cast<int>(groups.size())) {
        HandleGameFinished();
        return;
    }
    Gameplay::Weapons::Gun* gun = currentGun.Get();
    const Gameplay::AbstractHoldable* holdable = gun != nullptr ? gun->GunHoldable() : nullptr;
    // A held gun holds up the next group: no timer starts here, and HandleGunDropped carries on
    // once the gun is let go.
    if (holdable != nullptr && holdable->IsCurrentlyHeld()) {
        ShowToolTip(DROP_GUN_TEXT_LOCALIZATION_ID);
        return;
    }
    SetGunTakeable(false);
    RequestStartCurrentGroup();
}

void QuickdrawShootingRangeCourse::HandleGunDropped(Gameplay::Weapons::Gun* gun) {
    if (hasBegun) return;
    SetGunTakeable(false);
    // The wait is requested from the reload's callback, so the random delay comes on top of the
    // reload and does not overlap it.
    if (gun != nullptr) gun->ForceReload([this] { RequestStartCurrentGroup(); });
}

void QuickdrawShootingRangeCourse::HandleGameFinished() {
    droppedSubscriptions.Clear();
    Gameplay::IPlayerBeltAccessService* access = beltAccessService.Get();
    if (Gameplay::PlayerBelt* belt = access != nullptr ? access->Belt() : nullptr)
        belt->SetQuickdrawMode(false);
    // Worked out before the base call because RunValue, the run grade and the leaderboard post all
    // read runDps. A score of 2 in 4 s gives 0.5, and a run with no time gives 0 instead of
    // dividing by zero.
    runDps = runTime > 0.0f ? runScore / runTime : 0.0f;
    AbstractShootingRangeCourse::HandleGameFinished();
}

void QuickdrawShootingRangeCourse::GiveUp() {
    Gameplay::IPlayerBeltAccessService* access = beltAccessService.Get();
    if (Gameplay::PlayerBelt* belt = access != nullptr ? access->Belt() : nullptr)
        belt->SetQuickdrawMode(false);
    if (Gameplay::Weapons::Gun* gun = currentGun.Get()) {
        if (Gameplay::Weapons::MagazineReloader* reloader = gun->Reloader()) reloader->Hide();
        if (Gameplay::Weapons::MagazineScanner* scanner = gun->MagazineScanner()) scanner->HideAllHints();
    }
    AbstractShootingRangeCourse::GiveUp();
    // A wait still pending would otherwise start a group after the player has given up.
    readyTimer.Stop();
    HideToolTip();
    droppedSubscriptions.Clear();
}

bool QuickdrawShootingRangeCourse::TryUpdateBestScore() {
    // A tie is not a new best.
    if (!(runDps > bestDps)) return false;
    bestDps = runDps;
    return true;
}

void QuickdrawShootingRangeCourse::ShowToolTip(const char* term) {
    // The term is kept even without a text object, so RefreshTranslations can look up the same
    // term again after a language change.
    currentLocalizationId = term;
    if (Smeltry::Text* text = toolTipText.Get()) {
        text->GetTrellin()->SetActive(true);
        text->SetText(Smeltry::LocalizationManager::GetTranslation(currentLocalizationId));
    }
}

void QuickdrawShootingRangeCourse::HideToolTip() {
    if (Smeltry::Text* text = toolTipText.Get()) text->GetTrellin()->SetActive(false);
}

void QuickdrawShootingRangeCourse::RefreshTranslations() {
    if (Smeltry::Text* text = toolTipText.Get())
        text->SetText(Smeltry::LocalizationManager::GetTranslation(currentLocalizationId));
}

void QuickdrawShootingRangeCourse::OnDestroy() {
    AbstractShootingRangeCourse::OnDestroy();
    // The timer's callback captures this, so it must not fire once the course is gone.
    readyTimer.Stop();
}

}  // namespace Grimhollow::ShootingRange
