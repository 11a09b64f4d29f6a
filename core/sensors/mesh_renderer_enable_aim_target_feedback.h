/*
 * Switches one renderer on when focus begins and off when it ends, as a receiver that an AimTarget
 * gathers and tells.
 */
#pragma once

#include "core/sensors/aim_target.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Gameplay::Sensors {

// Shows a renderer (a highlight mesh) only while the target it belongs to is aimed at.
class MeshRendererEnableAimTargetFeedback : public Smeltry::Cogwork, public AimTarget::IAimFeedbackReceiver {
    SMELTRY_TYPE(MeshRendererEnableAimTargetFeedback, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MeshRendererEnableAimTargetFeedback>& t) {
        t.Field("meshRenderer", &MeshRendererEnableAimTargetFeedback::meshRenderer);
    }

    // Does nothing if the renderer is unset or already destroyed.
    void HandleBeginFocus() override {
        if (Smeltry::Renderer* renderer = meshRenderer.Get()) renderer->SetEnabled(true);
    }
    void HandleEndFocus() override {
        if (Smeltry::Renderer* renderer = meshRenderer.Get()) renderer->SetEnabled(false);
    }

    // Touched only by the two handlers, so it should start disabled in the scene; otherwise it
    // shows until the first focus has ended.
    Smeltry::Ref<Smeltry::Renderer> meshRenderer;
};

}  // namespace Grimhollow::Gameplay::Sensors
