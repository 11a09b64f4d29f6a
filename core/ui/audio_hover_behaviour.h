#pragma once

#include <cstdint>

#include "core/config/vellum_dropdowns.h"
#include "engine/reflect/type_registry.h"
#include "engine/runtime/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Grimhollow::Core::UI {

// Plays the highlight sound on a UI element when the pointer comes onto it.
class AudioHoverBehaviour : public Smeltry::Cogwork, public Smeltry::IPointerEnterHandler {
    SMELTRY_TYPE(AudioHoverBehaviour, Smeltry::Cogwork)

  public:
    // The sound bank's id of PLAY_SFX_UI_HIGHLIGHT (content/Audio/SampleBank.json); the bank and
    // this constant change together.
    static constexpr std::uint32_t PLAY_SFX_UI_HIGHLIGHT = 2716433090u;

    static void Describe(Smeltry::TypeBuilder<AudioHoverBehaviour>& t);

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;

    Utils::VellumDropdowns::WiseEvent highlightAkEvent{PLAY_SFX_UI_HIGHLIGHT};
};

}  // namespace Grimhollow::Core::UI
