#pragma once

#include <glm/vec3.hpp>

#include "engine/async/task.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Utils {

// A desk-testing aid: clicking the object with a desktop mouse plays an effect at a fixed spot.
class PlayFX final : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlayFX, Smeltry::Cogwork)

  public:
    static constexpr float kPlayDelay = 0.2f;

    static void Describe(Smeltry::TypeBuilder<PlayFX>& t) {
        t.Field("effectToPlay", &PlayFX::effectToPlay);
        t.Field("effectPos", &PlayFX::effectPos);
    }

    // Called by the desktop pointer when the object is clicked.
    void OnMouseDown();

    void SetEffectToPlay(Smeltry::Trellin* effect) { effectToPlay = effect; }
    void SetEffectPos(const glm::vec3& position) { effectPos = position; }

  private:
    Smeltry::Task<> PlayAfterDelay();

    Smeltry::Ref<Smeltry::Trellin> effectToPlay;
    glm::vec3 effectPos{0.0f, 0.0f, 0.0f};
};

}  // namespace Grimhollow::Utils
