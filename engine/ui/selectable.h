#pragma once

#include <cstdint>

#include "engine/math/color.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Smeltry {

class Graphic;
class Image;

// The look of a selectable in each state, laid over its target graphic.
struct ColorBlock {
    SMELTRY_TYPE(ColorBlock, void)

  public:
    static void Describe(TypeBuilder<ColorBlock>& t);

    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    // Every state's colour is multiplied by this (1 to 5).
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// The sprites a sprite-swap transition shows instead of the image's own; null keeps it.
struct SpriteState {
    SMELTRY_TYPE(SpriteState, void)

  public:
    static void Describe(TypeBuilder<SpriteState>& t);

    Ref<Sprite> highlightedSprite;
    Ref<Sprite> pressedSprite;
    Ref<Sprite> selectedSprite;
    Ref<Sprite> disabledSprite;
};

enum class SelectionState : std::int32_t {
    Normal = 0,
    Highlighted = 1,
    Pressed = 2,
    Selected = 3,
    Disabled = 4
};

// Base of the UI controls a pointer operates. It tracks whether the pointer is over it, pressing
// it, and whether it is the event system's selection, and shows the resulting state through
// DoStateTransition: by default a colour tint on its target graphic or a sprite swap on it.
// Subclasses override the pointer and selection handlers (calling these first) and
// DoStateTransition.
class Selectable : public Cogwork,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    SMELTRY_TYPE(Selectable, Cogwork)

  public:
    enum class Transition : std::int32_t { None = 0, ColorTint = 1, SpriteSwap = 2 };

    Selectable() = default;
    static void Describe(TypeBuilder<Selectable>& t);

    bool interactable() const { return interactable_; }
    // Turning it off drops the selection if it is selected and shows Disabled.
    void SetInteractable(bool value);
    // Interactable itself, and no enabled CanvasGroup at or above it has interactable off.
    bool IsInteractable() const;

    Transition transition() const { return transition_; }
    void SetTransition(Transition value) { transition_ = value; }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& value);
    const SpriteState& spriteState() const { return spriteState_; }
    void SetSpriteState(const SpriteState& value);
    Graphic* targetGraphic() const { return targetGraphic_.Get(); }
    void SetTargetGraphic(Graphic* value);
    // The target graphic when it is an image.
    Image* image() const;

    // The state the selectable is in now (what the last transition showed, once evaluated).
    SelectionState currentSelectionState() const;
    // Makes it the event system's selection.
    void Select();

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    // A CanvasGroup above it changed its interactable switch (CanvasGroup calls this).
    void OnCanvasGroupChanged();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Shows `state`. The default tints the target graphic or swaps its sprite; an unknown state
    // changes nothing. `instant` asks for no fade (nothing fades headlessly either way).
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Works out the state and shows it (not instantly) while active.
    void EvaluateAndTransitionToSelectionState();
    // Forgets pointer and selection state and shows Normal at once.
    void InstantClearState();

    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }

  private:
    bool ParentGroupAllowsInteraction() const;

    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    SpriteState spriteState_;
    Ref<Graphic> targetGraphic_;

    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
};

}  // namespace Smeltry
