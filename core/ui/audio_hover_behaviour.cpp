/*
 * Exposes the sound event as a field and posts it on the element's own object each time the
 * pointer enters.
 */
#include "core/ui/audio_hover_behaviour.h"

#include "engine/scene/trellin.h"

namespace Grimhollow::Core::UI {

void AudioHoverBehaviour::Describe(Smeltry::TypeBuilder<AudioHoverBehaviour>& t) {
    t.Field("highlightAkEvent", &AudioHoverBehaviour::highlightAkEvent);
}

void AudioHoverBehaviour::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    highlightAkEvent.Post(GetTrellin());
}

}  // namespace Grimhollow::Core::UI
