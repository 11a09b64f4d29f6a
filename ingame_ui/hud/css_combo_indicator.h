/*
 * Declares a scene component that receives its services by injection and its sprites and texts as
 * authored fields. Subscriptions are made when injection completes and dropped when the
 * dependencies are destroyed, while the tweens live from Awake to OnDestroy. The handlers are
 * public, and HandleOnCssTriggered relies on the tweens Awake has built.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/event/subscriptions.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "foundation/di/i_dependency_destruction_handler.h"
#include "foundation/di/i_dependency_injection_complete_handler.h"

namespace Smeltry {
// Forward declarations are enough for the references and pointers below, so including this header
// does not pull in the rendering and tween headers.
class SpriteRenderer;
class Text;
}  // namespace Smeltry

namespace VORN::Tween {
class FloatShaderPropertyAnimation;
class ParalleledAnimation;
}  // namespace VORN::Tween

namespace Grimhollow::Utils::Animation {
class CustomCascadingTextAnimation;
}

namespace Grimhollow::Gameplay {
class ILoadoutService;
class PlayerMovementService;
}  // namespace Grimhollow::Gameplay

namespace Grimhollow::Gameplay::CoolShots {
class CoolShotService;
struct CoolShotInfo;
}  // namespace Grimhollow::Gameplay::CoolShots

namespace Grimhollow::Gameplay::UI::Gameplay {

// The one combo indicator of a mission: it jumps to the zombie of each Gun or Style cool shot, fills a
// ring over the slow motion's length and, from the second shot of a chain on, shows the count.
class CssComboIndicator : public Smeltry::Cogwork,
                          public Sockwell::IDependencyInjectionCompleteHandler,
                          public Sockwell::IDependencyDestructionHandler {
    SMELTRY_TYPE(CssComboIndicator, Smeltry::Cogwork)

  public:
    // The {0} belongs to the term's own name and is looked up as it stands; the placeholder is
    // removed from the translated result instead.
    static constexpr const char* COMBO_LOCALIZATION_ID = "Menus/{0} Combo";

    CssComboIndicator();
    ~CssComboIndicator() override;
    static void Describe(Smeltry::TypeBuilder<CssComboIndicator>& t);

    void HandleDependencyInjectionComplete() override;
    void HandleDependenciesDestroyed() override;

    // Reads the shot's type, rig, duration and chain index; a duration of zero or less means there
    // is no countdown to run.
    void HandleOnCssTriggered(const CoolShots::CoolShotInfo& info);
    // Does nothing while the indicator is hidden, and does not restart a hide that is already
    // playing.
    void HandleTimeout();
    // Updates the stored word only. A count already on screen keeps its old text until the next
    // chained shot formats a new one.
    void RefreshTranslation();

    bool IsShowing() const;
    const std::string& ComboTranslation() const { return comboTranslation; }
    // The pointer is null until Awake has run, and the indicator keeps ownership.
    const VORN::Tween::FloatShaderPropertyAnimation* CountdownAnimation() const {
        return countdownAnimation.get();
    }

    Smeltry::Ref<Smeltry::SpriteRenderer> backgroundSprite;
    Smeltry::Ref<Smeltry::SpriteRenderer> fillSprite;
    Smeltry::Ref<Smeltry::Text> comboText;
    Smeltry::Ref<Smeltry::Text> comboTextPulse;
    // Measured in the zombie's local space: 0.3 along negative x and 0.3 up from its origin.
    glm::vec3 snapOffset{-0.3f, 0.3f, 0.0f};

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetComboTextsEnabled(bool enabled);
    void Deactivate();

    Smeltry::Ref<CoolShots::CoolShotService> coolShotService;
    Smeltry::Ref<PlayerMovementService> movementService;
    Smeltry::Ref<ILoadoutService> loadoutService;
    // Holds the cool shot and movement subscriptions together, so one Clear ends both.
    Smeltry::Subscriptions sessionSubscriptions;
    std::shared_ptr<VORN::Tween::FloatShaderPropertyAnimation> countdownAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> showAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> hideAnimation;
    std::shared_ptr<Utils::Animation::CustomCascadingTextAnimation> cascadeTextAnimation;
    std::shared_ptr<VORN::Tween::ParalleledAnimation> pulseTextAnimation;
    // The translated combo word with its placeholder already cut out, ready to go under the
    // number.
    std::string comboTranslation;
};

}  // namespace Grimhollow::Gameplay::UI::Gameplay
