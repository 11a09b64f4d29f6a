/*
 * Declares a component that holds two texts and prepares their joint animation, which other code
 * fetches and plays.
 */
#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
}

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Gameplay::UI {

// The stage-complete texts and their swipe-in, ready for whoever shows the end of a stage.
class MissionEndGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionEndGui, Smeltry::Cogwork)

  public:
    MissionEndGui();
    ~MissionEndGui() override;
    static void Describe(Smeltry::TypeBuilder<MissionEndGui>& t);

    // Null until Awake has run. A caller that copies the pointer shares ownership and can keep the
    // animation alive after this component is gone.
    const std::shared_ptr<VORN::Tween::ParalleledAnimation>& ShowAnimation() const { return showAnimation; }

    Smeltry::Ref<Smeltry::Text> stageText;
    Smeltry::Ref<Smeltry::Text> completeText;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<VORN::Tween::ParalleledAnimation> showAnimation;
};

}  // namespace Grimhollow::Gameplay::UI
