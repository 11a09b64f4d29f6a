/*
 * Counts presses of the summon action and, on the third in time, trades the player's rig for the
 * debug rig. Initialize hooks HandlePress to the input consumer, HandlePress restarts the window
 * and counts, and Update lets the window run out. Summon remembers the rig it switches off, and
 * HandleDebugMenuHidden switches that one back on.
 */
#include "debug/grimhollow_debug_menu_summoner.h"

#include "core/cameras/headset_camera.h"
#include "core/input/input_consumer.h"
#include "core/input/mapwright_consts.h"
#include "core/vr/vr_player_rig.h"
#include "engine/async/waits.h"
#include "engine/object/time.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"

namespace Grimhollow::Debug {

namespace {
constexpr int kSummonAction = Core::Input::MapwrightConsts::Actions::Debug::SUMMONDEBUGMENU;
}

void GrimhollowDebugMenuSummoner::Describe(Smeltry::TypeBuilder<GrimhollowDebugMenuSummoner>& t) {
    t.Field("summonerInputConsumer", &GrimhollowDebugMenuSummoner::summonerInputConsumer);
    t.Field("debugMenuPlayerRigInputConsumer", &GrimhollowDebugMenuSummoner::debugMenuPlayerRigInputConsumer);
    t.Field("debugMenuPlayerRig", &GrimhollowDebugMenuSummoner::debugMenuPlayerRig);
}

void GrimhollowDebugMenuSummoner::Start() {
    // The press window runs only once something enables the summoner again.
    SetEnabled(false);
}

Smeltry::Task<> GrimhollowDebugMenuSummoner::Initialize() {
    // The summoner may be destroyed during the wait, so the code after it goes through this Ref
    // and not through this.
    const Smeltry::Ref<GrimhollowDebugMenuSummoner> self(this);
    co_await Smeltry::WaitUntil([self] {
        const GrimhollowDebugMenuSummoner* summoner = self.Get();
        return summoner == nullptr ||
               (summoner->summonerInputConsumer && summoner->summonerInputConsumer->IsInitialized());
    });
    GrimhollowDebugMenuSummoner* summoner = self.Get();
    // A repeated call ends here, so each press is counted once.
    if (summoner == nullptr || summoner->listening) co_return;
    // Kept as a member because OnDestroy has to hand the same delegate back to remove it.
    summoner->pressDelegate =
        Smeltry::Input::InputActionDelegate([self](const Smeltry::Input::InputActionEventData&) {
            if (auto* s = self.Get()) s->HandlePress();
        });
    summoner->summonerInputConsumer->AddInputEventDelegate(
        summoner->pressDelegate, Smeltry::Input::UpdateLoopType::Update,
        Smeltry::Input::InputActionEventType::ButtonJustPressed, kSummonAction);
    summoner->listening = true;
}

void GrimhollowDebugMenuSummoner::OnDestroy() {
    if (!listening) return;
    if (auto* consumer = summonerInputConsumer.Get()) {
        consumer->RemoveInputEventDelegate(pressDelegate, Smeltry::Input::UpdateLoopType::Update,
                                           Smeltry::Input::InputActionEventType::ButtonJustPressed,
                                           kSummonAction);
    }
    listening = false;
}

// Only the step from 2 to 3 summons. Further quick presses raise the count to 4, 5 and so on
// without another try, until the window runs out and the count returns to 0.
void GrimhollowDebugMenuSummoner::HandlePress() {
    timeout = kPressWindow;
    const int before = buttonPressCount++;
    if (before == 2) Summon();
}

void GrimhollowDebugMenuSummoner::Update() {
    if (buttonPressCount == 0) return;
    // Unscaled time keeps the window at half a real second in slow motion. Presses 0.4 s apart
    // leave 0.1 s to spare; after a pause of 0.6 s the next press counts as the first.
    timeout -= Smeltry::Time::unscaledDeltaTime();
    if (timeout < 0.0f) buttonPressCount = 0;
}

void GrimhollowDebugMenuSummoner::Summon() {
    // Another pass while the menu is open would look up previousRig again and could lose the rig
    // to go back to.
    if (isDebugMenuOpen) return;
    Smeltry::Camera* camera = Core::Cameras::HeadsetCamera::CurrentCamera();
    previousRig = camera != nullptr ? camera->GetComponentInParent<Core::VR::Rig::VrPlayerRig>() : nullptr;
    Smeltry::Trellin* debugRig = debugMenuPlayerRig.Get();
    if (auto* rig = previousRig.Get()) {
        if (debugRig != nullptr) {
            // The pose is copied before the player's rig is switched off, so the view stays where
            // it was.
            debugRig->GetTransform()->SetPositionAndRotation(rig->GetTransform()->Position(),
                                                             rig->GetTransform()->Rotation());
        }
        rig->GetTrellin()->SetActive(false);
    }
    if (debugRig != nullptr) debugRig->SetActive(true);
    isDebugMenuOpen = true;
    onSummonRequested.Invoke();
    if (auto* consumer = debugMenuPlayerRigInputConsumer.Get()) consumer->SetExclusive(true);
}

Smeltry::Task<> GrimhollowDebugMenuSummoner::HandleDebugMenuHidden() {
    const Smeltry::Ref<GrimhollowDebugMenuSummoner> self(this);
    if (auto* rig = previousRig.Get()) rig->GetTrellin()->SetActive(true);
    if (Smeltry::Trellin* debugRig = debugMenuPlayerRig.Get()) debugRig->SetActive(false);
    // Until the frame ends the debug rig keeps the input and the menu still counts as open, so a
    // summons in this frame is ignored.
    co_await Smeltry::WaitForEndOfFrame();
    GrimhollowDebugMenuSummoner* summoner = self.Get();
    if (summoner == nullptr) co_return;
    summoner->isDebugMenuOpen = false;
    if (auto* consumer = summoner->debugMenuPlayerRigInputConsumer.Get()) consumer->SetExclusive(false);
}

}  // namespace Grimhollow::Debug
