#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "mission/navigation/i_node_aim_feedback.h"

namespace Smeltry {
class Image;
}
namespace VORN::Tween {
class MoveAnimation;
}
namespace Grimhollow::Hub::UI {
class CanvasAnimator;
}

namespace Grimhollow::Hub {

// The prompt over a hub node: an idle prompt whose image floats up and down, swapped for the focus
// prompt while the player's gaze rests on the node. Each canvas's object is off once it has faded.
class HubNodeAimFeedback : public Smeltry::Cogwork, public Gameplay::Sensors::INodeAimFeedback {
    SMELTRY_TYPE(HubNodeAimFeedback, Smeltry::Cogwork)

  public:
    static constexpr float FLOAT_OFFSET = 0.1f;
    static constexpr float FLOAT_DURATION = 1.0f;

    static void Describe(Smeltry::TypeBuilder<HubNodeAimFeedback>& t);

    HubNodeAimFeedback();
    ~HubNodeAimFeedback() override;

    void BeginFocus() override;
    void EndFocus() override;

    Smeltry::Ref<UI::CanvasAnimator> navPromptCanvas;
    Smeltry::Ref<UI::CanvasAnimator> hubFocusCanvas;
    Smeltry::Ref<Smeltry::Image> navPromptImage;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static void Swap(UI::CanvasAnimator* from, UI::CanvasAnimator* to);

    std::shared_ptr<VORN::Tween::MoveAnimation> floatAnimation;
};

}  // namespace Grimhollow::Hub
