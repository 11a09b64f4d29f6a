#pragma once

#include <cstdint>

#include "core/config/vellum_dropdowns.h"
#include "core/config/wise_ids.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/ui/event_interfaces.h"

namespace Grimhollow::Core::UI {

// Plays the highlight sound on a UI element when the pointer comes onto it.
class AudioHoverBehaviour : public Smeltry::Cogwork, public Smeltry::IPointerEnterHandler {
    SMELTRY_TYPE(AudioHoverBehaviour, Smeltry::Cogwork)

  public:
    static constexpr std::uint32_t PLAY_SFX_UI_HIGHLIGHT = WiseIds::EVENTS::PLAY_SFX_UI_HIGHLIGHT;

    static void Describe(Smeltry::TypeBuilder<AudioHoverBehaviour>& t);

    void OnPointerEnter(Smeltry::PointerEventData& eventData) override;

    Utils::VellumDropdowns::WiseEvent highlightAkEvent{PLAY_SFX_UI_HIGHLIGHT};
};

}  // namespace Grimhollow::Core::UI
