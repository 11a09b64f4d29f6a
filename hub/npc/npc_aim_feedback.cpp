/*
 * Switches a character's button glyph and text on when the aim reaches it and off when it leaves,
 * both through Show.
 */
#include "hub/npc/npc_aim_feedback.h"

#include "engine/reflect/type_registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text.h"

namespace Grimhollow::Hub {

void NpcAimFeedback::Describe(Smeltry::TypeBuilder<NpcAimFeedback>& t) {
    t.Field("buttonPrompt", &NpcAimFeedback::buttonPrompt);
    t.Field("textPrompt", &NpcAimFeedback::textPrompt);
    t.Method("HandleBeginFocus", &NpcAimFeedback::HandleBeginFocus);
    t.Method("HandleEndFocus", &NpcAimFeedback::HandleEndFocus);
}

// Each prompt is checked by itself, so one may be left unset. Until the first focus call, both
// keep the state they were set up with.
void NpcAimFeedback::Show(bool shown) {
    if (Smeltry::SpriteRenderer* button = buttonPrompt.Get()) button->SetEnabled(shown);
    if (Smeltry::Text* text = textPrompt.Get()) text->SetEnabled(shown);
}

void NpcAimFeedback::HandleBeginFocus() {
    Show(true);
}

void NpcAimFeedback::HandleEndFocus() {
    Show(false);
}

}  // namespace Grimhollow::Hub
