/*
 * Lets the player leave a course by looking at a button and holding the action button on it. Awake
 * turns the look angle into a cosine and builds four animations; Update then tests the gaze, swaps
 * the label animations when focus changes and runs the hold timer. That timer drives the fill
 * threshold, an audio parameter and the ring together, and once it passes the hold duration the
 * button disarms itself and raises OnCourseQuit. Update does nothing until Init or
 * SetButtonActive(true) arms the button, and a negative timer means that no hold is under way.
 */
#include "range/targets/quit_course_button.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/cameras/headset_camera.h"
#include "core/config/wise_ids.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/shader.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/paralleled_animation.h"
#include "range/menus/doughnut_timer.h"

namespace Grimhollow::ShootingRange {
namespace {

namespace QuitBuild = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void QuitCourseButton::Describe(Smeltry::TypeBuilder<QuitCourseButton>& t) {
    t.Field("lookAngleThreshold", &QuitCourseButton::lookAngleThreshold);
    t.Field("inputConsumer", &QuitCourseButton::inputConsumer);
    t.Field("giveUpText", &QuitCourseButton::giveUpText);
    t.Field("buttonTransform", &QuitCourseButton::buttonTransform);
    t.Field("holdToRestartDuration", &QuitCourseButton::holdToRestartDuration);
    t.Field("spriteBackground", &QuitCourseButton::spriteBackground);
    t.Field("spriteFill", &QuitCourseButton::spriteFill);
    t.Field("holdRing", &QuitCourseButton::holdRing);
}

QuitCourseButton::QuitCourseButton() = default;
QuitCourseButton::~QuitCourseButton() = default;

void QuitCourseButton::Awake() {
    thresholdShaderId = Smeltry::Shader::PropertyToID("_Threshold");
    // The gaze test compares cosines, so no inverse cosine is needed per frame. The default 15
    // degrees gives about 0.966, and a larger angle gives a smaller threshold and a wider cone.
    dotThreshold = std::cos(lookAngleThreshold * kDegreesToRadians);
    BuildAnimations();
    // Only alpha is cleared, so the sprites keep their tint. They start as the pop-up animation
    // leaves them, and a first press fades them in from nothing.
    for (Smeltry::SpriteRenderer* sprite : {spriteBackground.Get(), spriteFill.Get()}) {
        if (sprite == nullptr) continue;
        Smeltry::Color color = sprite->color();
        color.a = 0.0f;
        sprite->SetColor(color);
    }
    SetThreshold(1.0f);
}

// Builds the animations once for reuse. Missing sprites are left out of the groups, and without a
// label the two text groups stay empty but not null, so the other methods can call them without
// checking for a label.
void QuitCourseButton::BuildAnimations() {
    Smeltry::Transform* button = buttonTransform.Get() != nullptr ? buttonTransform.Get() : GetTransform();
    Smeltry::SpriteRenderer* background = spriteBackground.Get();
    Smeltry::SpriteRenderer* fill = spriteFill.Get();
    Smeltry::Text* label = giveUpText.Get();

    buttonPressDownAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (background != nullptr) QuitBuild::FadeTo(*buttonPressDownAnimation, background, 1.0f, 0.2f);
    if (fill != nullptr) QuitBuild::FadeTo(*buttonPressDownAnimation, fill, 1.0f, 0.2f);
    // The press squashes the button to 0.45 of its height and widens it to 1.2. The pop-up returns
    // it to a scale of exactly 1, so the target transform is expected to rest at unit scale.
    QuitBuild::ScaleTo(*buttonPressDownAnimation, button, glm::vec3(1.2f, 0.45f, 1.2f), 0.35f,
                       Ease::Back::Out);

    buttonPopUpAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (background != nullptr) QuitBuild::FadeTo(*buttonPopUpAnimation, background, 0.0f, 0.2f);
    if (fill != nullptr) QuitBuild::FadeTo(*buttonPopUpAnimation, fill, 0.0f, 0.2f);
    QuitBuild::ScaleTo(*buttonPopUpAnimation, button, glm::vec3(1.0f), 0.65f, Ease::Elastic::Out);

    onFocusTextAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    loseFocusTextAnimation = std::make_shared<VORN::Tween::ParalleledAnimation>();
    if (label != nullptr) {
        QuitBuild::FadeTo(*onFocusTextAnimation, label, 1.0f, 0.45f);
        QuitBuild::ScaleTo(*onFocusTextAnimation, label->GetTransform(), glm::vec3(1.0f), 0.45f,
                           Ease::Back::Out);
        QuitBuild::FadeTo(*loseFocusTextAnimation, label, 0.0f, 0.25f);
        QuitBuild::ScaleTo(*loseFocusTextAnimation, label->GetTransform(), glm::vec3(1.2f, 0.0f, 1.0f), 0.25f,
                           Ease::Circ::Out);
        // The label starts out hidden, which agrees with isFocussed starting false. The first look
        // at the button is then a change of focus and brings the text in.
        loseFocusTextAnimation->Play();
        loseFocusTextAnimation->FastForward();
    }
}

void QuitCourseButton::OnDestroy() {
    for (auto* animation : {buttonPressDownAnimation.get(), buttonPopUpAnimation.get(),
                            onFocusTextAnimation.get(), loseFocusTextAnimation.get()}) {
        // The pointers are null until BuildAnimations has run, hence the null test. A group still
        // playing would go on driving the sprites, the label and the transform.
        if (animation != nullptr && animation->IsValid()) animation->Abort();
    }
}

void QuitCourseButton::SetThreshold(float value) const {
    if (Smeltry::SpriteRenderer* fill = spriteFill.Get()) fill->material().SetFloat(thresholdShaderId, value);
}

void QuitCourseButton::Init() {
    buttonHoldTimer = -1.0f;
    isButtonActive = true;
}

void QuitCourseButton::PopUp() {
    // Both groups drive the same alphas and scale, so the press is stopped before the release
    // plays. Update does the reverse when a hold begins.
    if (buttonPressDownAnimation->IsValid()) buttonPressDownAnimation->Abort();
    if (buttonPopUpAnimation->IsValid()) buttonPopUpAnimation->Play();
}

// Switching off also puts the button and label back to their idle look, because Update returns
// early from then on and would not do it. Switching on changes the flag alone.
void QuitCourseButton::SetButtonActive(bool value) {
    isButtonActive = value;
    if (value) return;
    PopUp();
    if (onFocusTextAnimation->IsValid()) onFocusTextAnimation->Abort();
    if (loseFocusTextAnimation->IsValid()) loseFocusTextAnimation->Play();
}

void QuitCourseButton::Update() {
    const Core::Cameras::HeadsetCamera* camera = Core::Cameras::HeadsetCamera::Instance();
    if (camera == nullptr || !isButtonActive) return;
    const Smeltry::Transform* view = camera->GetTransform();
    // The gaze is measured to this component's own transform, not to buttonTransform, which is
    // just the part that gets scaled.
    const glm::vec3 toButton = GetTransform()->Position() - view->Position();
    const bool focused =
        glm::length(toButton) > 0.0f && glm::dot(glm::normalize(toButton), view->Forward()) > dotThreshold;
    if (focused != isFocussed && loseFocusTextAnimation->IsValid()) {
        if (focused) {
            loseFocusTextAnimation->Abort();
            onFocusTextAnimation->Play();
        } else {
            onFocusTextAnimation->Abort();
            loseFocusTextAnimation->Play();
        }
    }
    isFocussed = focused;

    const Core::Input::InputConsumer* consumer = inputConsumer.Get();
    const bool held = consumer != nullptr &&
                      consumer->GetButton(Core::Input::MapwrightConsts::Actions::Default::ACTION_BUTTON);
    if (focused && held) {
        // Negative only on the first frame of a hold, so the press animation, the loop sound and
        // the ring start once and not on every held frame.
        if (buttonHoldTimer < 0.0f) {
            buttonHoldTimer = 0.0f;
            if (buttonPopUpAnimation->IsValid()) buttonPopUpAnimation->Abort();
            if (buttonPressDownAnimation->IsValid()) buttonPressDownAnimation->Play();
            Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_UPGRADE_LOOP, GetTrellin());
            if (DoughnutTimer* ring = holdRing.Get()) ring->Show();
        }
        // Unscaled time keeps the hold running at its real length when the game's time scale is
        // changed or zero.
        buttonHoldTimer += Smeltry::Time::unscaledDeltaTime();
        const float fraction = buttonHoldTimer / holdToRestartDuration;
        // The threshold falls from 1 to 0 as the hold fills, slowly at the end: half-way through,
        // the cubic gives 0.5 cubed, or 0.125.
        SetThreshold(Ease::Cubic::In(1.0f - fraction));
        Smeltry::AudioEngine::SetRTPCValue(WiseIds::GAME_PARAMETERS::UPGRADE_BAR, fraction, GetTrellin());
        if (DoughnutTimer* ring = holdRing.Get()) ring->UpdateProgress(fraction);
        if (buttonHoldTimer > holdToRestartDuration) {
            if (DoughnutTimer* ring = holdRing.Get()) ring->Hide();
            Smeltry::AudioEngine::PostEvent(WiseIds::EVENTS::PLAY_SFX_UI_UPGRADE_COMPLETED, GetTrellin());
            if (isButtonActive) {
                // Disarming comes before the event, so a listener that calls Init at once leaves
                // the button armed instead of having that undone here.
                SetButtonActive(false);
                OnCourseQuit.Invoke();
            }
        }
        return;
    }
    // Reached when gaze or button is lost. Without a hold the timer is already negative, so an
    // idle button does not stop sounds or replay its pop-up every frame.
    if (buttonHoldTimer > 0.0f) {
        Smeltry::AudioEngine::StopAll(GetTrellin());
        PopUp();
        if (DoughnutTimer* ring = holdRing.Get()) ring->Hide();
    }
    buttonHoldTimer = -1.0f;
}

}  // namespace Grimhollow::ShootingRange
