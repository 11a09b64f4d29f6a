/*
 * Declares the base panel for a mission's start node, which PaywallGui extends with an entry fee.
 * Focus and arrival handlers stand beside two shared animations, one for showing and one for
 * hiding, which a derived class can fetch and add its own steps to. The scene references are
 * public fields, while the injected services are protected so that derived panels can reach them
 * too.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/transform.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
class Text;
}

namespace VORN::Tween {
class ParalleledAnimation;
}

namespace Grimhollow::Hub {
class TournamentService;
}

namespace Grimhollow::Gameplay {
class MissionConfigAccessService;
}

namespace Grimhollow::Gameplay::NavNodes {
class NavNode;
}

namespace Grimhollow::Gameplay::UI {

// The panel at the mission's start node: while the player looks at the node it shows a get-ready
// line, the button prompt and the time to beat, and once the player arrives there it is gone for good.
class MissionStartGui : public Smeltry::Cogwork, public Sockwell::IDependencyInjectionCompleteHandler {
    SMELTRY_TYPE(MissionStartGui, Smeltry::Cogwork)

  public:
    static constexpr const char* ARCADE_MODE_TIME_LABEL_TEXT = "REMAINING TIME: ";
    // PaywallGui times its fee texts with this and the fade-out constant, so a change here alters
    // both panels.
    static constexpr float FADE_IN_DURATION = 0.65f;
    static constexpr float FADE_OUT_DURATION = 0.25f;

    MissionStartGui();
    ~MissionStartGui() override;
    static void Describe(Smeltry::TypeBuilder<MissionStartGui>& t);

    void HandleDependencyInjectionComplete() override;
    // Virtual because PaywallGui also has fee text to translate; its override calls this version
    // first.
    virtual void RefreshTranslation();

    void HandleOnFocus();
    void HandleLostFocus();
    void HandlePlayerArrived();

    // Returned by reference, so reading it does not touch the share count. PaywallGui::Awake
    // dereferences this and HideAnimation() without a test, so both must be set once the base
    // Awake has returned.
    const std::shared_ptr<VORN::Tween::ParalleledAnimation>& ShowAnimation() const { return showAnimation; }
    // Taken by value and moved, so a caller can hand over its share without a copy; the animation
    // held before loses this owner.
    void SetShowAnimation(std::shared_ptr<VORN::Tween::ParalleledAnimation> value) {
        showAnimation = std::move(value);
    }
    const std::shared_ptr<VORN::Tween::ParalleledAnimation>& HideAnimation() const { return hideAnimation; }
    void SetHideAnimation(std::shared_ptr<VORN::Tween::ParalleledAnimation> value) {
        hideAnimation = std::move(value);
    }
    // Can be null when no prompt is assigned, so PaywallGui tests it before switching the prompt's
    // object.
    Smeltry::Text* ButtonPromptText() const { return buttonPromptText.Get(); }
    const std::string& TimeLabelLocalizationId() const { return timeLabelLocalizationId; }

    Smeltry::Ref<NavNodes::NavNode> startNode;
    Smeltry::Ref<Smeltry::Transform> timeTextParent;
    Smeltry::Ref<Smeltry::Text> getReadyText;
    Smeltry::Ref<Smeltry::Text> buttonPromptText;
    Smeltry::Ref<Smeltry::Text> timeLabel;
    Smeltry::Ref<Smeltry::Text> timeValue;
    float targetTimeFontSize = 1.0f;
    float alreadyCompletedFontSize = 1.0f;
    float arcadeRemainingTimeFontSize = 1.0f;

  protected:
    // An override has to call this before it uses the two animations, as PaywallGui does.
    void Awake() override;
    void OnDestroy() override;

    Smeltry::Ref<MissionConfigAccessService> missionConfigAccessService;
    Smeltry::Ref<Hub::TournamentService> tournamentService;

  private:
    void SetTimeFontSize(float size);

    std::string timeLabelLocalizationId;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> hideAnimation;
    // Held by value, so the list itself lives exactly as long as the component.
    Smeltry::Subscriptions startNodeSubscriptions;
};

}  // namespace Grimhollow::Gameplay::UI
