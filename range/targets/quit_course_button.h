#pragma once

#include <memory>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class SpriteRenderer;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Smeltry
namespace VORN::Tween {
class AnimationCollection;
}
namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::ShootingRange {

class DoughnutTimer;

// The range's hold-to-give-up control: looked at and held on the action button until its fill
// completes, it raises OnCourseQuit once.
class QuitCourseButton : public Smeltry::Cogwork {
    SMELTRY_TYPE(QuitCourseButton, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<QuitCourseButton>& t);

    QuitCourseButton();
    ~QuitCourseButton() override;

    // Arms the button for a new course, from no hold: a hold that completed for the last course
    // must be released and begun again.
    void Init();
    void SetButtonActive(bool value);
    bool IsButtonActive() const { return isButtonActive; }
    bool IsFocussed() const { return isFocussed; }
    float ButtonHoldTimer() const { return buttonHoldTimer; }
    float DotThreshold() const { return dotThreshold; }

    Smeltry::Event<> OnCourseQuit;

    float lookAngleThreshold = 15.0f;
    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<Smeltry::Text> giveUpText;
    Smeltry::Ref<Smeltry::Transform> buttonTransform;
    float holdToRestartDuration = 1.25f;
    Smeltry::Ref<Smeltry::SpriteRenderer> spriteBackground;
    Smeltry::Ref<Smeltry::SpriteRenderer> spriteFill;
    // The ring beside the button that shows how far the hold has come.
    Smeltry::Ref<DoughnutTimer> holdRing;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void BuildAnimations();
    void SetThreshold(float value) const;
    void PopUp();

    int thresholdShaderId = 0;
    std::shared_ptr<VORN::Tween::AnimationCollection> buttonPressDownAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> buttonPopUpAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> onFocusTextAnimation;
    std::shared_ptr<VORN::Tween::AnimationCollection> loseFocusTextAnimation;
    float dotThreshold = 0.0f;
    bool isButtonActive = false;
    bool isFocussed = false;
    float buttonHoldTimer = -1.0f;
};

}  // namespace Grimhollow::ShootingRange
