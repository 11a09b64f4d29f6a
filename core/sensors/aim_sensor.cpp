/*
 * Turns one sphere cast per frame into a list of focused targets, focus notifications and the look
 * of the pointer. Update resolves each hit to a target, sets the previous frame's targets aside,
 * refills the current list through the filter and the limit, and reports the differences between
 * the two. DrawPointer runs last because it reads the refilled list.
 */
#include "core/sensors/aim_sensor.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/object/exceptions.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/camera.h"  // the canvas names its event camera
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"
#include "foundation/game_utils/physics_helper.h"

namespace Grimhollow::Gameplay::Sensors {

void AimSensor::Describe(Smeltry::TypeBuilder<AimSensor>& t) {
    t.Field("lineRenderer", &AimSensor::lineRenderer);
    t.Field("dot", &AimSensor::dot);
    t.Field("defaultLineColor", &AimSensor::defaultLineColor);
    t.Field("hoverLineColor", &AimSensor::hoverLineColor);
    t.Field("radius", &AimSensor::radius);
    t.Field("distance", &AimSensor::distance);
    t.Field("layerMask", &AimSensor::layerMask);
    t.Field("maxTargets", &AimSensor::maxTargets);
}

std::vector<AimTarget*> AimSensor::CurrentFocussedTargets() const {
    std::vector<AimTarget*> alive;
    alive.reserve(currentFocussedTargets.size());
    for (const auto& target : currentFocussedTargets) {
        if (AimTarget* t = target.Get()) alive.push_back(t);
    }
    return alive;
}

void AimSensor::SetFilterFunction(FilterFunction newFilterFunction) {
    if (!newFilterFunction) throw Smeltry::ArgumentNullException("newFilterFunction");
    filterFunction = std::move(newFilterFunction);
}

// Searches the hit object and everything below it first, then goes up from its parent, so a
// collider on a nested part still finds the target on its ancestor. A target below the hit object
// wins over one above it.
AimTarget* AimSensor::FindTarget(Smeltry::Transform* hitTransform) {
    if (hitTransform == nullptr) return nullptr;
    Smeltry::Trellin* hitObject = hitTransform->GetTrellin();
    if (AimTarget* target = hitObject->GetComponentInChildren<AimTarget>()) return target;
    Smeltry::Trellin* parent = hitObject->ParentTrellin();
    return parent != nullptr ? parent->GetComponentInParent<AimTarget>() : nullptr;
}

// Expects a live target: a reference to a destroyed one reads null, so a null argument would match
// it.
bool AimSensor::InCurrent(const AimTarget* target) const {
    return std::any_of(currentFocussedTargets.begin(), currentFocussedTargets.end(),
                       [target](const Smeltry::Ref<AimTarget>& r) { return r.Get() == target; });
}

bool AimSensor::InLast(const AimTarget* target) const {
    return std::any_of(lastFocussedTargets.begin(), lastFocussedTargets.end(),
                       [target](const Smeltry::Ref<AimTarget>& r) { return r.Get() == target; });
}

void AimSensor::Update() {
    const Smeltry::Transform* self = GetTransform();
    Smeltry::RaycastHit* hits = nullptr;
    const int hitCount = Utils::PhysicsHelper::SphereCastAndSort(self->Position(), self->Forward(), radius,
                                                                 hits, distance, layerMask);

    // The buffer is shared with every other caster, and focus receivers may cast: the hits are read
    // out (their targets, the nearest hit) before anyone is told anything.
    hitTargets.clear();
    // Kept as references because a receiver told further down may destroy a target later in the
    // list; its entry then reads null and is skipped.
    for (int i = 0; i < hitCount; ++i) hitTargets.emplace_back(FindTarget(hits[i].transform()));
    std::optional<Smeltry::RaycastHit> nearest;
    if (hitCount > 0) nearest = hits[0];

    // Both lists keep their storage from frame to frame: the last list takes the current one's
    // surviving targets, then the current one is refilled.
    lastFocussedTargets.clear();
    for (const auto& target : currentFocussedTargets) {
        if (target.Get() != nullptr) lastFocussedTargets.push_back(target);
    }
    currentFocussedTargets.clear();

    // The limit counts accepted targets, not hits. With a limit of 1 and hits on Near, Near and
    // Far, Near alone is taken; if the filter refuses Near, the loop goes on to Far. A limit of 0
    // focuses nothing.
    for (std::size_t i = 0;
         i < hitTargets.size() && static_cast<int>(currentFocussedTargets.size()) < maxTargets; ++i) {
        AimTarget* target = hitTargets[i].Get();
        // Several colliders can lead to one target; it keeps the place of its nearest hit.
        if (target == nullptr || InCurrent(target)) continue;
        if (filterFunction && !filterFunction(target)) continue;
        // Listed before it is told, so a receiver that asks the sensor for its targets already
        // finds this one.
        currentFocussedTargets.emplace_back(target);
        if (!InLast(target)) target->NotifyBeginFocus();
    }

    // Runs once the current list is complete, since only then is it known who has dropped out. A
    // target that the filter or the limit now shuts out also ends here, even if the cast still
    // hits it.
    for (std::size_t i = lastFocussedTargets.size(); i-- > 0;) {
        AimTarget* target = lastFocussedTargets[i].Get();
        if (target != nullptr && !InCurrent(target)) target->NotifyEndFocus();
    }

    DrawPointer(nearest ? &*nearest : nullptr);
}

void AimSensor::DrawPointer(const Smeltry::RaycastHit* nearest) {
    Smeltry::LineRenderer* line = lineRenderer.Get();
    if (line == nullptr) return;
    // Point 0 is set to the sensor and the last point to the hit, so two are needed; points in
    // between are left as they are.
    if (line->positionCount() < 2) line->SetPositionCount(2);
    const int last = line->positionCount() - 1;

    Smeltry::Color colour = defaultLineColor;
    bool overCanvas = false;
    glm::vec3 end = line->GetPosition(last);
    if (nearest != nullptr) {
        Smeltry::Collider* collider = nearest->collider();
        if (Smeltry::SpriteRenderer* endDot = dot.Get()) {
            Smeltry::Transform* dotTransform = endDot->GetTransform();
            glm::vec3 local = dotTransform->LocalPosition();
            // The hit distance is written as local z, which puts the dot on the beam when it is an
            // unscaled child of the sensor.
            local.z = nearest->distance;
            dotTransform->SetLocalPosition(local);
            if (collider != nullptr) dotTransform->SetRotation(collider->GetTransform()->Rotation());
        }
        // Looks only at the nearest hit's own object, so a canvas behind another collider does not
        // count.
        if (collider != nullptr && collider->GetComponent<Smeltry::Canvas>() != nullptr) {
            colour = hoverLineColor;
            overCanvas = true;
        }
        end = nearest->point;
    }

    line->SetStartColor(colour);
    line->SetEndColor(colour);
    // A focused target shows the line too, but in the default colour; the hover colour is for a
    // canvas.
    isAimedAtTarget = overCanvas || !currentFocussedTargets.empty();
    line->SetEnabled(isAimedAtTarget);
    if (Smeltry::SpriteRenderer* endDot = dot.Get()) {
        endDot->SetColor(colour);
        endDot->SetEnabled(isAimedAtTarget);
    }
    line->SetPosition(0, GetTransform()->Position());
    line->SetPosition(last, end);
}

}  // namespace Grimhollow::Gameplay::Sensors
