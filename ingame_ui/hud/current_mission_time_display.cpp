/*
 * Refreshes the mission clock, the transition fill and the time scale readout every frame, and
 * adds a pulse and a zooming ghost of the clock when a cool shot triggers. The values are polled
 * from services in Update, while cool shot events only start the two tweens or bring them to their
 * end. Those tweens are built in Awake on unscaled time, and the event handlers and Update use
 * them without a null check. Each text or image may be missing, and its part is then skipped.
 */
#include "ingame_ui/hud/current_mission_time_display.h"

#include <string>

#include "engine/math/mathf.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/time_format_tool.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "ingame_ui/hud/hud_tween.h"
#include "mission/flow/mission_timer_service.h"
#include "mission/session/time_service.h"
#include "scoring/coolshots/cool_shot_service.h"

namespace Grimhollow::Gameplay::UI {

namespace Build = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

CurrentMissionTimeDisplay::CurrentMissionTimeDisplay() = default;
CurrentMissionTimeDisplay::~CurrentMissionTimeDisplay() = default;

void CurrentMissionTimeDisplay::Describe(Smeltry::TypeBuilder<CurrentMissionTimeDisplay>& t) {
    t.Inject("missionTimerService", &CurrentMissionTimeDisplay::missionTimerService);
    t.Inject("coolShotService", &CurrentMissionTimeDisplay::coolShotService);
    t.Inject("timeService", &CurrentMissionTimeDisplay::timeService);
    t.Field("timeText", &CurrentMissionTimeDisplay::timeText);
    t.Field("overlayText", &CurrentMissionTimeDisplay::overlayText);
    t.Field("timeScaleText", &CurrentMissionTimeDisplay::timeScaleText);
    t.Field("timerFill", &CurrentMissionTimeDisplay::timerFill);
    t.Field("timeScaleBarFill", &CurrentMissionTimeDisplay::timeScaleBarFill);
    t.Field("timerFillGradient", &CurrentMissionTimeDisplay::timerFillGradient);
    t.Field("timeScaleBarFillGradient", &CurrentMissionTimeDisplay::timeScaleBarFillGradient);
}

void CurrentMissionTimeDisplay::Awake() {
    // One pulse takes a full second: 0.2 growing to 1.2, 0.4 settling back and 0.4 at rest.
    pulseAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    if (Smeltry::Text* text = timeText.Get()) {
        Smeltry::Transform* pulsed = text->GetTransform();
        const glm::vec3 grown{1.2f, 1.2f, 1.0f};
        Build::Scale(*pulseAnimation, pulsed, glm::vec3(1.0f), grown, 0.2f, &Ease::Expo::Out);
        Build::Scale(*pulseAnimation, pulsed, grown, glm::vec3(1.0f), 0.4f, &Ease::Back::Out);
    }
    // The rest counts as playing, and a trigger during play does not restart the pulse, so quick
    // cool shots cannot make the clock throb without a pause.
    Build::Wait(*pulseAnimation, 0.4f);

    zoomOutAnimation = MakeUnscaledAnimation<VORN::Tween::SequencedAnimation>();
    if (Smeltry::Text* overlay = overlayText.Get()) {
        Smeltry::Trellin* overlayObject = overlay->GetTrellin();
        Build::Activate(*zoomOutAnimation, overlayObject, true);
        // Growing and fading run together inside the sequence, so the overlay is switched on
        // before both start and off only after both have ended.
        Build::Parallel(*zoomOutAnimation, [overlay](VORN::Tween::AnimationCollection& together) {
            Build::Scale(together, overlay->GetTransform(), 1.0f, 1.7f, 1.5f, &Ease::Circ::Out);
            Build::Fade(together, overlay, 1.0f, 0.0f, 1.5f, &Ease::Circ::Out);
        });
        Build::Activate(*zoomOutAnimation, overlayObject, false);
        // The overlay stays hidden until the first cool shot activates it through the sequence.
        overlayObject->SetActive(false);
    } else {
        // Gives the animation the same 1.5 second length when there is no overlay to move.
        Build::Wait(*zoomOutAnimation, 1.5f);
    }
    if (Smeltry::Image* fill = timerFill.Get()) fill->SetFillAmount(0.0f);
    if (Smeltry::Image* fill = timeScaleBarFill.Get()) fill->SetFillAmount(0.0f);
}

void CurrentMissionTimeDisplay::HandleDependencyInjectionComplete() {
    // A display that is not active in the hierarchy when injection completes does not subscribe to
    // cool shots.
    if (!GetTrellin()->ActiveInHierarchy()) return;
    CoolShots::CoolShotService* coolShots = coolShotService.Get();
    // Injection may complete again with the same service. Subscribing twice would run each handler
    // twice per shot, so the service already listened to is skipped.
    if (coolShots == nullptr || heardCoolShots.Get() == coolShots) return;
    coolShotSubscriptions.Add(
        coolShots->OnCssTriggered.Subscribe(this, &CurrentMissionTimeDisplay::HandleCssTriggered));
    coolShotSubscriptions.Add(
        coolShots->OnCssFinish.Subscribe(this, &CurrentMissionTimeDisplay::HandleCssFinish));
    heardCoolShots = coolShots;
}

void CurrentMissionTimeDisplay::HandleCssTriggered(const CoolShots::CoolShotInfo&) {
    // A running pulse is left to finish, whereas the zoom is played again for every shot.
    if (!pulseAnimation->IsPlaying()) pulseAnimation->Play();
    zoomOutAnimation->Play();
}

void CurrentMissionTimeDisplay::HandleCssFinish(bool) {
    // Jumping to the end, instead of aborting midway, leaves the clock at its normal scale and the
    // overlay switched off.
    pulseAnimation->FastForward();
    zoomOutAnimation->FastForward();
}

void CurrentMissionTimeDisplay::Update() {
    const MissionTimerService* timer = missionTimerService.Get();
    if (timer == nullptr) return;
    const std::string clock = Utils::TimeFormatTool::FormatTime(timer->TimeElapsed());
    // The text is set only when the formatted clock has changed, which spares the component
    // needless updates between ticks.
    if (Smeltry::Text* text = timeText.Get(); text != nullptr && text->text() != clock) text->SetText(clock);
    // The overlay needs the current time only while its zoom is running; it is invisible
    // otherwise.
    if (Smeltry::Text* overlay = overlayText.Get();
        overlay != nullptr && zoomOutAnimation->IsPlaying() && overlay->text() != clock) {
        overlay->SetText(clock);
    }
    if (Smeltry::Image* fill = timerFill.Get()) {
        // Without a time service the fill is drawn empty instead of keeping an old value.
        const float progress = timeService.Get() != nullptr ? timeService->TransitionProgress() : 0.0f;
        fill->SetFillAmount(progress);
        fill->SetColor(timerFillGradient.Evaluate(progress));
    }
    if (Smeltry::Image* bar = timeScaleBarFill.Get()) {
        // The range is reversed so that slower time fills more of the bar: scale 1 gives 0, 0.525
        // gives 0.5 and 0.05 gives 1.
        const float slowness = Smeltry::Mathf::InverseLerp(1.0f, 0.05f, Smeltry::Time::timeScale());
        bar->SetFillAmount(slowness);
        bar->SetColor(timeScaleBarFillGradient.Evaluate(slowness));
    }
    UpdateTimeScaleText();
}

void CurrentMissionTimeDisplay::UpdateTimeScaleText() {
    Smeltry::Text* text = timeScaleText.Get();
    if (text == nullptr) return;
    // While paused the player's scale is 0: keep the percentage it had rather than dividing by it.
    const float playerScale = TimeService::CurrentPlayerTimeScale();
    // Written as a negated comparison so that a NaN scale is turned away along with zero and
    // negative ones.
    if (!(playerScale > 0.0f)) return;
    // The percentage is the inverse of the player's scale: 0.8 shows 125% and 0.5 shows 200%.
    // Exact halves go to the even number, so a scale of 8 gives 12.5 and shows 12%.
    const int percentage = Smeltry::Mathf::RoundToIntHalfToEven(100.0f / playerScale);
    const auto& numbers = Utils::BakedStrings::OneThousandNumberStrings();
    // Numbers inside the table use its ready-made strings. A very small scale can give a larger
    // percentage, which is converted on the spot instead of reading past the end.
    std::string shown = percentage >= 0 && percentage < static_cast<int>(numbers.size())
                            ? numbers[static_cast<std::size_t>(percentage)]
                            : std::to_string(percentage);
    shown += '%';
    if (text->text() != shown) text->SetText(std::move(shown));
}

// Both tweens hold pointers to the text components and their transforms, so they are stopped with
// the display.
void CurrentMissionTimeDisplay::OnDestroy() {
    AbortIfSet(pulseAnimation);
    AbortIfSet(zoomOutAnimation);
}

}  // namespace Grimhollow::Gameplay::UI
