/*
 * Reacts to a single bullet: HandleBulletHit raises hasBeenHit, plays the particles, hides the
 * head and posts the sound, then triggers a cool shot at the text and animates that text. Later
 * bullets return at the flag.
 */
#include "combat/targets/css_trigger_shooting_target.h"

#include "combat/targets/shooting_target_vfx.h"
#include "core/config/cool_shot_ability.h"
#include "ingame_ui/hud/css_text.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::Targets {

void CssTriggerShootingTarget::Describe(Smeltry::TypeBuilder<CssTriggerShootingTarget>& t) {
    t.Inject("coolShotService", &CssTriggerShootingTarget::coolShotService);
    t.Field("hitVfx", &CssTriggerShootingTarget::hitVfx);
    t.Field("headObject", &CssTriggerShootingTarget::headObject);
    t.Field("breakSfx", &CssTriggerShootingTarget::breakSfx);
    t.Field("cssText", &CssTriggerShootingTarget::cssText);
    t.Field("hasBeenHit", &CssTriggerShootingTarget::hasBeenHit);
    t.Field("cssTextoffset", &CssTriggerShootingTarget::cssTextoffset);
}

void CssTriggerShootingTarget::HandleBulletHit(Weapons::Bullet* /*bullet*/, const Smeltry::RaycastHit& hit) {
    if (hasBeenHit) return;
    hasBeenHit = true;
    PlayHitVfx(hitVfx.Get(), hit);
    if (Smeltry::Trellin* head = headObject.Get()) head->SetActive(false);
    breakSfx.Post(GetTrellin());

    UI::Gameplay::CssText* text = cssText.Get();
    // The text gives the cool shot its place, so without one neither the cool shot nor the
    // animation runs; the head and the sound are already done.
    if (text == nullptr) return;
    const Smeltry::Transform* at = text->GetTransform();
    // A text at (2, 1.5, 0) turned 90 degrees about Y with offset (0, 0, 1) gives (3, 1.5, 0). A
    // null service skips only this call.
    if (CoolShots::CoolShotService* coolShots = coolShotService.Get())
        coolShots->TriggerStandeeCss(at->Position() + at->Rotation() * cssTextoffset);
    text->PlayCssAnimation(Config::CoolShotAbility::Vengeance);
}

}  // namespace Grimhollow::Gameplay::Targets
