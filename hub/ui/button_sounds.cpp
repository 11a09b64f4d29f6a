/*
 * Posts interface sounds on the component's own object: one event when the pointer enters, others
 * when a referenced button is clicked. The two click components subscribe in OnEnable and
 * unsubscribe in OnDisable, so their enabled state decides whether a press is heard. Their
 * handlers post fixed event ids, while the hover event is a field.
 */
#include "hub/ui/button_sounds.h"

#include "core/config/wise_ids.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"

namespace Grimhollow::Hub::UI {

void ButtonHighlightSound::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    highlightAkEvent.Post(GetTrellin());
}

void ButtonLockedSound::Describe(Smeltry::TypeBuilder<ButtonLockedSound>& t) {
    t.Field("button", &ButtonLockedSound::button);
}

void ButtonLockedSound::OnEnable() {
    // The reference is read at this moment, so a button assigned later is not listened to until
    // the next enable; a null one leaves the component silent.
    if (Smeltry::Button* pressed = button.Get()) pressed->onClick.Add(this, &ButtonLockedSound::HandleClick);
}

void ButtonLockedSound::OnDisable() {
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Remove(this, &ButtonLockedSound::HandleClick);
}

void ButtonLockedSound::HandleClick() {
    Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_REJECT).Post(GetTrellin());
}

void ButtonConfirmCancelSound::Describe(Smeltry::TypeBuilder<ButtonConfirmCancelSound>& t) {
    t.Field("button", &ButtonConfirmCancelSound::button);
    t.Field("isConfirm", &ButtonConfirmCancelSound::isConfirm);
}

void ButtonConfirmCancelSound::OnEnable() {
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Add(this, &ButtonConfirmCancelSound::HandleClick);
}

void ButtonConfirmCancelSound::OnDisable() {
    if (Smeltry::Button* pressed = button.Get())
        pressed->onClick.Remove(this, &ButtonConfirmCancelSound::HandleClick);
}

void ButtonConfirmCancelSound::HandleClick() {
    if (isConfirm) {
        // A per-object switch affects only sounds on that object, so it is set on the object that
        // posts, and before the post.
        Smeltry::AudioEngine::SetSwitch(WiseIds::SWITCHES::WEAPON_SOUND::GROUP,
                                        WiseIds::SWITCHES::WEAPON_SOUND::SWITCH::NULL_VALUE, GetTrellin());
        Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_CONFIRM).Post(GetTrellin());
    } else {
        Utils::VellumDropdowns::WiseEvent(WiseIds::EVENTS::PLAY_SFX_UI_BACK_MENU).Post(GetTrellin());
    }
}

}  // namespace Grimhollow::Hub::UI
