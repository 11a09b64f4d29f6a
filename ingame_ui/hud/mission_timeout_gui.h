#pragma once

#include <memory>

#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Renderer;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class ParalleledAnimation;
class SequencedAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Gameplay {
class EndSessionService;
class IPlayerHeadAccessService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::UI {

// The arcade time-out: the stage texts swipe in while a neutral space closes around the player's
// head. One per mission scene; a second one removes itself.
class MissionTimeoutGui : public Smeltry::Cogwork {
    SMELTRY_TYPE(MissionTimeoutGui, Smeltry::Cogwork)

  public:
    static constexpr float PRE_ANIMATION_DELAY = 0.1f;
    static constexpr float PRE_ALPHA_DELAY = 0.0f;
    static constexpr float INITIAL_ALPHA_VALUE = 0.8f;
    static constexpr float INITIAL_ALPHA_DURATION = 0.4f;
    static constexpr float MID_ALPHA_ANIMATION_DELAY = 0.3f;
    static constexpr float FINAL_ALPHA_DURATION = 0.4f;

    MissionTimeoutGui();
    ~MissionTimeoutGui() override;
    static void Describe(Smeltry::TypeBuilder<MissionTimeoutGui>& t);

    // The scene's display, or null.
    static MissionTimeoutGui* Instance() { return instance.Get(); }

    void PlayTimeoutAnimation();
    bool IsShowingTimeout() const { return isShowingTimeout; }
    const VORN::Tween::SequencedAnimation* EndMissionAnimation() const { return endMissionAnimation.get(); }

    Smeltry::Ref<Smeltry::Text> stageText;
    Smeltry::Ref<Smeltry::Text> completeText;
    Smeltry::Ref<Smeltry::Renderer> abstractSpace;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static int AbstractSpacePropertyId();

    static inline Smeltry::Ref<MissionTimeoutGui> instance;
    Smeltry::Ref<EndSessionService> endSessionService;
    Smeltry::Ref<IPlayerHeadAccessService> playerHeadAccessService;
    std::shared_ptr<VORN::Tween::SequencedAnimation> endMissionAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> showAnimation;
    bool isShowingTimeout = false;
};

}  // namespace Grimhollow::Gameplay::UI
