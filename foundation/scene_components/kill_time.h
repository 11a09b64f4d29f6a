#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Grimhollow::Utils {

// Removes its object a fixed time after it is created (spent effects, debris).
class KillTime final : public Smeltry::Cogwork {
    SMELTRY_TYPE(KillTime, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<KillTime>& t) {
        t.Field("KillDelayTime", &KillTime::KillDelayTime);
    }

    float KillDelayTime = 1.0f;

  protected:
    void Awake() override;
};

}  // namespace Grimhollow::Utils
