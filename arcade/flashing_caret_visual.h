#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Graphic;
}
namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Arcade {

// The name-entry field's caret: off for half a second, on for half a second, for as long as it
// stands. It blinks in real time, so a paused or slowed game does not freeze it.
class FlashingCaretVisual : public Smeltry::Cogwork {
    SMELTRY_TYPE(FlashingCaretVisual, Smeltry::Cogwork)

  public:
    static constexpr float WAIT_INTERVAL = 0.5f;

    FlashingCaretVisual();
    ~FlashingCaretVisual() override;

    static void Describe(Smeltry::TypeBuilder<FlashingCaretVisual>& t);

    Smeltry::Ref<Smeltry::Graphic> caretGraphic;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::SequencedAnimation> flashingAnimation;
};

}  // namespace Grimhollow::Arcade
