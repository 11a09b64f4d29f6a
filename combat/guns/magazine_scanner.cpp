/*
 * Loads the gun from a reloader found by a scan at the well, and puts up hints while the gun waits
 * and its reserve has rounds. ProcessScanResult remembers the reloader it found and OnPostScan
 * uses it, so the two must run in that order: success hides that reloader and the hints, while
 * failure may start the hints. Update then redraws the guide curve for as long as the line is
 * enabled.
 */
#include "combat/guns/magazine_scanner.h"

#include "combat/guns/gun.h"
#include "combat/guns/magazine_reloader.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/color_shader_property_animation.h"
#include "foundation/tween/ease.h"
#include "foundation/utils/bezier.h"

namespace Grimhollow::Gameplay::Weapons {

MagazineScanner::MagazineScanner() = default;
MagazineScanner::~MagazineScanner() = default;

void MagazineScanner::Describe(Smeltry::TypeBuilder<MagazineScanner>& t) {
    t.Field("line", &MagazineScanner::line);
    t.Field("hitBox", &MagazineScanner::hitBox);
    t.Field("highLightColor", &MagazineScanner::highLightColor);
}

// Until an owner is set, scans fail and neither hints nor the guide are drawn.
void MagazineScanner::Init(Gun* owner) {
    gun = owner;
}

void MagazineScanner::Awake() {
    AbstractScanner::Awake();
    if (Smeltry::Renderer* box = hitBox.Get()) {
        // The pulse starts from the box's own material colour, or from white when it has no
        // material.
        const std::shared_ptr<Smeltry::Material>& material = box->sharedMaterial();
        const Smeltry::Color from =
            material != nullptr ? material->GetColor("_Color") : Smeltry::Color{1, 1, 1, 1};
        // The ping-pong easing goes to the highlight colour and back, so repeats join without a
        // jump in colour.
        shaderAnimation = std::make_shared<VORN::Tween::ColorShaderPropertyAnimation>(
            box, from, highLightColor, 1.0f, VORN::Tween::Easings::Ease::PingPong::Sine);
        shaderAnimation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
        box->SetEnabled(false);
    }
    if (Smeltry::LineRenderer* guide = line.Get()) guide->SetEnabled(false);
}

bool MagazineScanner::ProcessScanResult(Smeltry::Collider* collider) {
    Gun* owner = gun.Get();
    // Asks the gun first, which spares the search through parents while no magazine is wanted.
    if (owner == nullptr || collider == nullptr || !owner->CanBeReloaded()) return false;
    // The collider may sit on a child object, so the reloader is looked for upwards. It is stored
    // even if the hand-over is then refused, which does no harm because OnPostScan reads it only
    // after a success.
    scanResult = collider->GetTrellin()->GetComponentInParent<MagazineReloader>(true);
    MagazineReloader* reloader = scanResult.Get();
    return reloader != nullptr && reloader->TryReloadTo(owner);
}

void MagazineScanner::OnPostScan(bool wasScanSuccessful) {
    Gun* owner = gun.Get();
    if (wasScanSuccessful) {
        // Hiding also closes the reloader's gate, so the next magazine has to pop in again before
        // it can be taken.
        if (MagazineReloader* reloader = scanResult.Get()) reloader->Hide();
        scanResult = nullptr;
        HideAllHints();
        return;
    }
    // Testing hintsVisible keeps repeated failed scans from restarting the pulse each time.
    if (owner == nullptr || !owner->CanBeReloaded() || hintsVisible) return;
    const MagazineReloader* reloader = owner->Reloader();
    // With an empty reserve there is nothing to fetch, so the player isn't pointed to the belt.
    if (reloader != nullptr && reloader->HasAmmoLeft()) ShowHints();
}

void MagazineScanner::ShowHints() {
    hintsVisible = true;
    if (Smeltry::Renderer* box = hitBox.Get()) box->SetEnabled(true);
    if (Smeltry::LineRenderer* guide = line.Get()) guide->SetEnabled(true);
    if (shaderAnimation != nullptr) shaderAnimation->Play(-1);
}

void MagazineScanner::HideAllHints() {
    hintsVisible = false;
    if (Smeltry::Renderer* box = hitBox.Get()) box->SetEnabled(false);
    if (Smeltry::LineRenderer* guide = line.Get()) guide->SetEnabled(false);
    if (shaderAnimation != nullptr) shaderAnimation->Abort();
}

void MagazineScanner::Update() {
    Smeltry::LineRenderer* guide = line.Get();
    const Smeltry::Renderer* box = hitBox.Get();
    const Gun* owner = gun.Get();
    // The line's enabled flag doubles as the sign that hints are up, so the curve costs nothing
    // while they are hidden.
    if (guide == nullptr || box == nullptr || owner == nullptr || !guide->Enabled()) return;
    const MagazineReloader* reloader = owner->Reloader();
    const Smeltry::Transform* slot = reloader != nullptr ? reloader->NextMagazineParent() : nullptr;
    if (slot == nullptr) return;
    const glm::vec3 p0 = slot->Position();
    const glm::vec3 p2 = box->GetTransform()->Position();
    const float d = Smeltry::Vector3::Distance(p2, p0);
    // The control point lies half the distance below the well along its up axis; for d = 0.4 that
    // is 0.2. A quadratic curve ends in the direction from p1 to p2, so the guide enters the well
    // along that axis however the gun is tilted.
    const glm::vec3 p1 = p2 - box->GetTransform()->Up() * (0.5f * d);
    const int n = guide->positionCount();
    for (int i = 0; i < n; ++i) {
        guide->SetPosition(
            i, Tarsk::Utils::Bezier::GetPoint(p0, p1, p2, static_cast<float>(i) / static_cast<float>(n)));
    }
}

void MagazineScanner::OnDestroy() {
    AbstractScanner::OnDestroy();
    // Stops the pulse, which would otherwise go on driving the box's colour after the scanner is
    // gone.
    if (shaderAnimation != nullptr) shaderAnimation->Abort();
}

}  // namespace Grimhollow::Gameplay::Weapons
