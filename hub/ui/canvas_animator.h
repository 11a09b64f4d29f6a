#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Canvas;
class CanvasGroup;
class Collider;
}  // namespace Smeltry

namespace VORN::Tween {
class UIFadeAnimation;
}

namespace Grimhollow::Hub::UI {

// Shows and hides a world-space menu by fading its canvas group, on real time so menus work while
// the game is paused or slowed. While shown the group blocks pointer rays and the canvas and its
// collider are on; once hidden they are off, so a hidden menu neither draws nor catches the pointer.
class CanvasAnimator : public Smeltry::Cogwork {
    SMELTRY_TYPE(CanvasAnimator, Smeltry::Cogwork)

  public:
    static void Describe(Smeltry::TypeBuilder<CanvasAnimator>& t);

    // True from creation for a canvas that starts hidden; afterwards as the last show or hide left it.
    bool IsHidden() const { return isHidden; }

    void Show() { Show(fadeInDuration, {}); }
    void Show(Smeltry::Action onComplete) { Show(fadeInDuration, std::move(onComplete)); }
    // A duration above zero fades in over it (and the fade keeps it for later shows); otherwise the
    // group shows at once.
    void Show(float duration, Smeltry::Action onComplete);
    void ShowInstant() { Show(-1.0f, {}); }
    void Hide() { Hide(fadeOutDuration, {}); }
    void Hide(Smeltry::Action onComplete) { Hide(fadeOutDuration, std::move(onComplete)); }
    void Hide(float duration, Smeltry::Action onComplete);
    void HideInstant() { Hide(-1.0f, {}); }

    // Fade with the duration each fade currently has. An opposite request aborts the fade, and the
    // awaiting flow then never continues.
    Smeltry::Task<> ShowAsync();
    Smeltry::Task<> HideAsync();

    Smeltry::Ref<Smeltry::CanvasGroup> canvasGroup;
    Smeltry::Ref<Smeltry::Canvas> canvas;
    Smeltry::Ref<Smeltry::Collider> canvasCollider;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    bool startsHidden = true;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Initialize();
    void EnableComponents();
    void DisableComponents();
    void SetComponentsEnabled(bool enabled);
    void SetAlpha(float alpha);

    bool isHidden = false;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> fadeInAnimation;
    std::shared_ptr<VORN::Tween::UIFadeAnimation> fadeOutAnimation;
    bool hasBeenInitialized = false;
};

}  // namespace Grimhollow::Hub::UI
