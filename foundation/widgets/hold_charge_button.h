#pragma once

#include <cstdint>
#include <memory>

#include "engine/event/event.h"
#include "engine/object/ref.h"
#include "engine/reflect/type_registry.h"
#include "engine/ui/button.h"

namespace Smeltry {
class Image;
}

namespace VORN::Tween {
class SequencedAnimation;
}

namespace Grimhollow::Utils {

// A hold-to-confirm button: while it is pressed a bar fills over FILL_TIME (with a rising sound
// whose pitch follows the bar), and only a full bar confirms (OnChargeCompleted). Letting go or
// pointing away empties the bar. With PreventFill set it refuses: no highlight, and a press plays
// the refusal sound. Owners call Init once before use.
class HoldChargeButton : public Smeltry::Button {
    SMELTRY_TYPE(HoldChargeButton, Smeltry::Button)

  public:
    static constexpr float FILL_TIME = 1.25f;

    HoldChargeButton();
    ~HoldChargeButton() override;
    static void Describe(Smeltry::TypeBuilder<HoldChargeButton>& t);

    bool PreventFill() const { return preventFill; }
    void SetPreventFill(bool value) { preventFill = value; }

    // Takes the bar and builds the fill sequence (once; every press replays it).
    void Init(Smeltry::Image* fillImage);
    // Stops a running fill; owners call it before they destroy the button.
    void CustomDestroy();

    void OnPointerDown(Smeltry::PointerEventData& eventData) override;
    void OnPointerUp(Smeltry::PointerEventData& eventData) override;
    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;
    void OnPointerExit(Smeltry::PointerEventData& eventData) override;

    Smeltry::Image* Fill() const { return fill.Get(); }

    Smeltry::Event<> OnChargeCompleted;
    Smeltry::Event<> OnPointerEntered;
    Smeltry::Event<> OnPointerExited;

  protected:
    // A refusing button never shows the highlight the base handling would give it. Subclasses that
    // draw their states their own way override this and keep that rule.
    void DoStateTransition(Smeltry::SelectionState state, bool instant) override;

  private:
    void Stop();
    void SetFillAmount(float value) const;
    void PostOnSelf(std::uint32_t eventId) const;

    bool preventFill = false;
    Smeltry::Ref<Smeltry::Image> fill;
    std::shared_ptr<VORN::Tween::SequencedAnimation> fillAnimation;
    std::uint32_t startChargeAudio = 0;
    std::uint32_t completeChargeAudio = 0;
    std::uint32_t stopChargeAudio = 0;
};

}  // namespace Grimhollow::Utils
