/*
 * Polls a gun through the distributed update queue and turns its state into text, a text colour
 * and a reload prompt. The text is rewritten when the round count changes, with previousAmmo
 * remembering the last count handled. Emptying a gun that has reserve starts a delay, and the
 * prompt shows at its end if the gun still cannot be reloaded. The prompt's two frames come from a
 * looping animation built in Awake, and their sprites depend on the hand and its controller.
 */
#include "combat/weapons/ammo_indicator.h"

#include <fmt/format.h>

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "core/config/button_prompts.h"
#include "core/config/content_library.h"
#include "core/config/icon_library.h"
#include "core/config/perk_type.h"
#include "core/platform/platform_utility.h"
#include "core/platform/xr_device_info_service.h"
#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/trellin.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/sequenced_animation.h"
#include "mission/player/abstract_holdable.h"
#include "mission/player/gameplay_hand.h"
#include "mission/session/i_loadout_service.h"

namespace Grimhollow::Gameplay::Weapons {
namespace {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem;

// Falls back to Unknown both when there is no device service and when the service has no info for
// that hand, so callers need no null check.
Platform::ControllerType ControllerOf(Platform::HandType hand) {
    const Smeltry::Ref<Platform::XrDeviceInfoService>& service =
        Platform::PlatformUtility::DeviceInfoService();
    if (!service) return Platform::ControllerType::Unknown;
    const auto info = service->GetInfoForDevice(hand);
    return info ? info->ControllerType() : Platform::ControllerType::Unknown;
}

}  // namespace

AmmoIndicator::AmmoIndicator() = default;
AmmoIndicator::~AmmoIndicator() = default;

void AmmoIndicator::Describe(Smeltry::TypeBuilder<AmmoIndicator>& t) {
    t.Inject("loadoutService", &AmmoIndicator::loadoutService);
    t.Field("targetGun", &AmmoIndicator::targetGun);
    t.Field("updateRank", &AmmoIndicator::updateRank);
    t.Field("ammoText", &AmmoIndicator::ammoText);
    t.Field("spriteRenderer", &AmmoIndicator::spriteRenderer);
    t.Field("buttonPromptAnimationInterval", &AmmoIndicator::buttonPromptAnimationInterval);
    t.Field("buttonPromptHintDelay", &AmmoIndicator::buttonPromptHintDelay);
    t.Field("checkReloadingState", &AmmoIndicator::checkReloadingState);
    t.Field("warningColor", &AmmoIndicator::warningColor);
}

void AmmoIndicator::Awake() {
    reloadButtonPromptAnimation = std::make_shared<VORN::Tween::SequencedAnimation>();
    // Runs on unscaled time, so the prompt keeps its pace when game time is slowed or paused.
    reloadButtonPromptAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    // The callbacks read the sprite members when they run, so sprites loaded later are picked up
    // without rebuilding the sequence. The interval is different: it is read here once, and a
    // later change to the field does not reach the animation. At the default 0.5 each frame holds
    // for half a second.
    Build::Invoke(*reloadButtonPromptAnimation, [this] { SetPromptFrame(reloadSprite1); });
    Build::Wait(*reloadButtonPromptAnimation, buttonPromptAnimationInterval);
    Build::Invoke(*reloadButtonPromptAnimation, [this] { SetPromptFrame(reloadSprite2); });
    Build::Wait(*reloadButtonPromptAnimation, buttonPromptAnimationInterval);
    HidePrompt();
    // The gun has to be assigned before Awake runs; with no gun here, no grab is ever heard.
    if (const Gun* gun = targetGun.Get()) {
        if (AbstractHoldable* holdable = gun->GunHoldable())
            holdableSubscriptions.Add(holdable->OnGrabbed.Subscribe(this, &AmmoIndicator::HandleGrabbed));
    }
}

void AmmoIndicator::HandleDependencyInjectionComplete() {
    const ILoadoutService* service = loadoutService.Get();
    // Switching off the whole object, not just the text, takes the prompt away as well.
    if (service != nullptr && service->HasPerk(Config::PerkType::HardMode)) GetTrellin()->SetActive(false);
}

void AmmoIndicator::OnEnable() {
    // An index below zero means not queued, which keeps the indicator from being added twice.
    if (updateQueueIndex < 0) updateQueueIndex = DistributiveUpdateSystem::Add(updateRank, this);
}

void AmmoIndicator::OnDisable() {
    if (updateQueueIndex < 0) return;
    // Removal uses the rank as well as the index, so updateRank must not change while the
    // indicator is enabled.
    DistributiveUpdateSystem::Remove(updateRank, updateQueueIndex, this);
    updateQueueIndex = -1;
}

void AmmoIndicator::OnDestroy() {
    // The delay and the animation hold callbacks that capture this, so both are ended before the
    // indicator goes.
    reloadButtonPromptDelay.Stop();
    if (reloadButtonPromptAnimation != nullptr) reloadButtonPromptAnimation->Abort();
}

void AmmoIndicator::HandleGrabbed(GameplayHand* hand) {
    if (hand != nullptr)
        LoadPromptSprites(hand->IsRightHand() ? Platform::HandType::Right : Platform::HandType::Left);
}

void AmmoIndicator::LoadPromptSprites(Platform::HandType hand) {
    // The hand is kept even when the library is not there yet, so ShowPrompt can load the right
    // sprites later.
    promptHand = hand;
    Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr) return;
    const Platform::ControllerType controller = ControllerOf(hand);
    reloadSprite1 = Config::ButtonPrompts::GetSpriteForHand(library->IconLibrary(), controller,
                                                            Config::ButtonPromptType::ReloadFrame1, hand);
    reloadSprite2 = Config::ButtonPrompts::GetSpriteForHand(library->IconLibrary(), controller,
                                                            Config::ButtonPromptType::ReloadFrame2, hand);
}

// The renderer's enabled flag is the only record of whether the prompt is up. Without a renderer
// it counts as hidden.
bool AmmoIndicator::IsPromptShown() const {
    const Smeltry::SpriteRenderer* prompt = spriteRenderer.Get();
    return prompt != nullptr && prompt->Enabled();
}

void AmmoIndicator::SetPromptFrame(const Config::SpriteReference& frame) {
    currentPromptSprite = frame;
}

void AmmoIndicator::ShowPrompt() {
    // Loaded again here because DistributedUpdate may have changed promptHand without touching the
    // sprites, and the controller may differ since the gun was grabbed.
    LoadPromptSprites(promptHand);
    if (Smeltry::SpriteRenderer* prompt = spriteRenderer.Get()) prompt->SetEnabled(true);
    reloadButtonPromptAnimation->Play(-1);
}

// Also cancels a hint that is still waiting, so it has work to do even when no prompt is visible.
void AmmoIndicator::HidePrompt() {
    if (Smeltry::SpriteRenderer* prompt = spriteRenderer.Get()) prompt->SetEnabled(false);
    currentPromptSprite = {};
    reloadButtonPromptDelay.Stop();
    if (reloadButtonPromptAnimation != nullptr) reloadButtonPromptAnimation->Abort();
}

void AmmoIndicator::DistributedUpdate() {
    Gun* gun = targetGun.Get();
    Smeltry::Text* text = ammoText.Get();
    if (gun == nullptr || text == nullptr) return;
    const int ammo = gun->RemainingAmmo();
    // Checked ahead of the early returns below, since opening the gun must hide the prompt even if
    // the round count has not changed.
    if (IsPromptShown() && gun->CanBeReloaded()) HidePrompt();
    if (checkReloadingState && gun->IsReloading()) {
        text->SetColor(warningColor);
        text->SetText(kReloadingText);
        return;
    }
    const MagazineReloader* reloader = gun->Reloader();
    const bool reserveLeft = reloader != nullptr && reloader->HasAmmoLeft();
    // A previousAmmo of -1 marks that the out of ammo text is up. Firing the last round with no
    // reserve stores -1; the next update sees 0, which differs from -1, and without the second
    // test would write the count over the message. Once reserve turns up, the test lets the update
    // through and the text is redrawn.
    if (ammo == previousAmmo || (previousAmmo == -1 && !reserveLeft)) return;
    previousAmmo = ammo;
    if (reloader != nullptr && reloader->HasInfiniteAmmo()) {
        text->SetText(fmt::format("{}", ammo));
    } else {
        // Five rounds with 14 in reserve give "5<#606060>(14)", where the tag colours what follows
        // it. A gun without a reloader shows a reserve of 0.
        text->SetText(
            fmt::format("{}<#606060>({})", ammo, reloader != nullptr ? reloader->TotalAmmoLeft() : 0));
    }
    if (ammo > 0) {
        text->SetColor(Smeltry::Color::white());
        // Rounds are back, so a hint still waiting from an earlier emptying is dropped too.
        HidePrompt();
        return;
    }
    text->SetColor(warningColor);
    // Replaces the count written just above.
    if (!reserveLeft) {
        text->SetText(kOutOfAmmoText);
        previousAmmo = -1;
        return;
    }
    // A gun that empties in no hand (the auto reload, a dropped gun) prompts for the player's
    // dominant hand.
    const AbstractHoldable* holdable = gun->GunHoldable();
    const GameplayHand* hand = holdable != nullptr ? holdable->CurrentHand() : nullptr;
    if (hand != nullptr) {
        // Only the hand is chosen here; its sprites are loaded when the prompt is shown. With
        // neither a holding hand nor a save, the previous choice stands.
        promptHand = hand->IsRightHand() ? Platform::HandType::Right : Platform::HandType::Left;
    } else if (Save::SaveGameData* save = Save::SaveGameData::Instance()) {
        promptHand = save->OptionsData().DominantHand();
    }
    // previousAmmo is now 0, so later updates of the empty gun return early and do not restart
    // this delay. The gun is looked up and tested again when it ends, because the player may have
    // opened it or it may be gone.
    reloadButtonPromptDelay.Start(buttonPromptHintDelay, [this] {
        const Gun* owner = targetGun.Get();
        if (owner != nullptr && !owner->CanBeReloaded()) ShowPrompt();
    });
}

}  // namespace Grimhollow::Gameplay::Weapons
