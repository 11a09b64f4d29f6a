#pragma once

#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/object/ref.h"

namespace Grimhollow::Gameplay::UI {

// The out-of-time display of an arcade level, one per mission scene. Stands in for the HUD room's:
// playing the time-out only marks it shown.
class MissionTimeoutGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTimeoutGui, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<MissionTimeoutGui>&) {}

    // The scene's display, or null.
    static MissionTimeoutGui* Instance() { return instance.Get(); }

    void PlayTimeoutAnimation() { isShowingTimeout = true; }
    bool IsShowingTimeout() const { return isShowingTimeout; }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline Smeltry::Ref<MissionTimeoutGui> instance;
    bool isShowingTimeout = false;
};

}  // namespace Grimhollow::Gameplay::UI
