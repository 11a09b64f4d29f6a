/*
 * Shows and hides a ring by animating its radius in a shader property. ShowRing and Hide set
 * fromRadius and toRadius, then play one shared animation whose callback blends between them
 * through SetRadius. Both abort the running animation first, so a new call takes over from the
 * current radius without a jump.
 */
#include "mission/navigation/nav_node_ring.h"

#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/scene/trellin.h"
#include "foundation/tween/ease.h"

namespace Grimhollow::Gameplay::NavNodes {

using VORN::Tween::Easings::Ease;

void NavNodeRing::Describe(Smeltry::TypeBuilder<NavNodeRing>& t) {
    t.Field("meshRenderer", &NavNodeRing::meshRenderer);
    t.Field("fullRadius", &NavNodeRing::fullRadius);
    t.Field("smallRadius", &NavNodeRing::smallRadius);
}

int NavNodeRing::RadiusShaderPropertyId() {
    // Looked up on the first call and reused after that.
    static const int id = Smeltry::Shader::PropertyToID("_Radius");
    return id;
}

// Built with the component, so a ring authored inactive can be shown before it ever woke.
NavNodeRing::NavNodeRing()
    : ringAnimation(std::make_shared<VORN::Tween::CustomAnimation<>>(
          [this](float p) { SetRadius(fromRadius + (toRadius - fromRadius) * Ease::Sine::Out(p)); }, 0.0f,
          1.0f, kAnimationDuration)) {}

void NavNodeRing::Awake() {
    // A ring first woken by being shown stays shown.
    if (!shown) GetTrellin()->SetActive(false);
}

void NavNodeRing::OnDestroy() {
    // The callback captures this, so the animation must not outlive the component.
    ringAnimation->Abort();
}

void NavNodeRing::SetRadius(float radius) {
    // Stored even without a renderer, since the next animation starts from this value.
    currentRadius = radius;
    if (Smeltry::Renderer* renderer = meshRenderer.Get()) {
        renderer->material().SetFloat(RadiusShaderPropertyId(), radius);
    }
}

void NavNodeRing::ShowRing(float targetRadius, bool instant) {
    ringAnimation->Abort();
    // Set before the activation, which may run Awake at once; Awake would otherwise switch the
    // ring off.
    shown = true;
    GetTrellin()->SetActive(true);
    if (instant) {
        SetRadius(targetRadius);
        return;
    }
    // A ring caught at 0.3 on its way out grows again from 0.3. With the sine ease, half the time
    // covers about 71 percent of the change.
    fromRadius = currentRadius;
    toRadius = targetRadius;
    ringAnimation->Play();
}

void NavNodeRing::Hide(bool instant) {
    ringAnimation->Abort();
    if (instant) {
        GetTrellin()->SetActive(false);
        // Leaves the radius at zero, so a later animated show grows from nothing.
        SetRadius(0.0f);
        return;
    }
    fromRadius = currentRadius;
    toRadius = 0.0f;
    // The object stays active until the ring has shrunk, and the Ref covers its destruction before
    // then.
    const Smeltry::Ref<Smeltry::Trellin> object(GetTrellin());
    ringAnimation->Play([object] {
        if (Smeltry::Trellin* o = object.Get()) o->SetActive(false);
    });
}

}  // namespace Grimhollow::Gameplay::NavNodes
