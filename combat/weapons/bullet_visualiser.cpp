/*
 * Draws a bullet's tracer as a two-point line and fades it after the flight. StartDrawLine puts
 * both points at the muzzle, UpdateLinePosition then moves point 0 with the bullet, and
 * StopDrawLine plays a value from 1 to 0 that drives width and alpha until the line is disabled.
 * Awake must have prepared the animation before a fade can play.
 */
#include "combat/weapons/bullet_visualiser.h"

#include "core/config/perk_type.h"
#include "core/save/loadout.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "foundation/tween/custom_animation.h"
#include "foundation/tween/ease.h"
#include "mission/session/i_loadout_service.h"
#include "mission/session/time_service.h"

namespace Grimhollow::Gameplay::Weapons {

BulletVisualiser::BulletVisualiser()
    : lineFadeOutAnimation([this](float value) { UpdateLineAlphaAndWidth(value); }, 1.0f, 0.0f,
                           missFadeDuration, VORN::Tween::Easings::Ease::Circ::Out) {}
BulletVisualiser::~BulletVisualiser() = default;

void BulletVisualiser::Describe(Smeltry::TypeBuilder<BulletVisualiser>& t) {
    t.Inject("loadoutService", &BulletVisualiser::loadoutService);
    t.Field("lineRenderer", &BulletVisualiser::lineRenderer);
    t.Field("missFadeDuration", &BulletVisualiser::missFadeDuration);
    t.Field("hitFadeDuration", &BulletVisualiser::hitFadeDuration);
    t.Field("bulletModel", &BulletVisualiser::bulletModel);
    t.Field("enableBulletModelRendering", &BulletVisualiser::enableBulletModelRendering);
}

void BulletVisualiser::Awake() {
    lineFadeOutAnimation.SetDuration(missFadeDuration);
    lineFadeOutAnimation.SetAnimationDriver(TimeService::PlayerTimeScaleAnimationDriver::Instance());
    DisableLineRenderer();
    awoken = true;
}

void BulletVisualiser::HandleDependencyInjectionComplete() {
    const ILoadoutService* service = loadoutService.Get();
    // Without a service the tracer stays on. StartDrawLine reads this flag, so injection during a
    // flight takes effect at the next one.
    isHardMode = service != nullptr && service->HasPerk(Config::PerkType::HardMode);
}

void BulletVisualiser::SetModelShown(bool shown) {
    if (Smeltry::Renderer* model = bulletModel.Get()) model->SetEnabled(shown);
}

void BulletVisualiser::InitVisual() {
    SetModelShown(true);
}

void BulletVisualiser::StartDrawLine(const glm::vec3& position) {
    SetModelShown(enableBulletModelRendering);
    Smeltry::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) return;
    // A fade left from the previous flight would go on thinning the new line and finally disable
    // it.
    lineFadeOutAnimation.Abort();
    line->SetEnabled(!isHardMode);
    line->SetPosition(0, position);
    line->SetPosition(1, position);
    UpdateLineAlphaAndWidth(1.0f);
}

void BulletVisualiser::UpdateLinePosition(const glm::vec3& position) {
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) line->SetPosition(0, position);
}

void BulletVisualiser::StopDrawLine(bool hit) {
    // Before Awake the animation has no player-clock driver, so no fade is started.
    if (!awoken || lineRenderer.Get() == nullptr) return;
    lineFadeOutAnimation.SetDuration(hit ? hitFadeDuration : missFadeDuration);
    lineFadeOutAnimation.Play([this] { DisableLineRenderer(); });
}

void BulletVisualiser::HideBullet() {
    SetModelShown(false);
}

void BulletVisualiser::UpdateLineAlphaAndWidth(float value) {
    Smeltry::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) return;
    // One value drives both: at 0.5 the line has half its width and its start colour is half
    // transparent.
    line->SetWidthMultiplier(value);
    line->SetStartColor(Smeltry::Color(1.0f, 1.0f, 1.0f, value));
}

void BulletVisualiser::DisableLineRenderer() {
    if (Smeltry::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

void BulletVisualiser::OnDestroy() {
    // The animation's callbacks use this object, so it must not run on after the object is
    // destroyed.
    lineFadeOutAnimation.Abort();
}

}  // namespace Grimhollow::Gameplay::Weapons
