#pragma once

#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Gameplay::Audio {

// A last sound from an object as it goes: a crate's splinters, a bottle's shatter.
class PlaySoundEventOnDestroy : public Smeltry::Cogwork {
    SMELTRY_TYPE(PlaySoundEventOnDestroy, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<PlaySoundEventOnDestroy>& t) {
        t.Field("destroyEvent", &PlaySoundEventOnDestroy::destroyEvent);
    }

    Utils::VellumDropdowns::WiseEvent destroyEvent;

  protected:
    void OnDestroy() override { destroyEvent.Post(GetTrellin()); }
};

}  // namespace Grimhollow::Gameplay::Audio
