/*
 * Shows the page that counts one life down after a death. ExecuteAsync writes both counts, posts
 * the sound, waits for the page to fade in, pauses, plays the move of the new count onto the old
 * one's place and pauses again. The move is built once, by Start or by ExecuteAsync, whichever
 * runs first, and is aborted when the object is destroyed.
 */
#include "arcade/lives_remaining_sequence.h"

#include <string>

#include "core/save/current_session_data.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/move_animation.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

LivesRemainingSequence::LivesRemainingSequence() = default;
LivesRemainingSequence::~LivesRemainingSequence() = default;

void LivesRemainingSequence::Describe(Smeltry::TypeBuilder<LivesRemainingSequence>& t) {
    t.Field("oldLivesRemaining", &LivesRemainingSequence::oldLivesRemaining);
    t.Field("newLivesRemaining", &LivesRemainingSequence::newLivesRemaining);
    t.Field("canvasAnimator", &LivesRemainingSequence::canvasAnimator);
}

void LivesRemainingSequence::Start() {
    BuildMoveAnimation();
}

void LivesRemainingSequence::BuildMoveAnimation() {
    // The end points are read from the labels' positions at build time, so building again after
    // the move would start from wherever the new count then stands.
    if (livesMoveAnimation) return;
    Smeltry::Text* from = newLivesRemaining.Get();
    Smeltry::Text* to = oldLivesRemaining.Get();
    // Without both labels there is no move, and ExecuteAsync goes from one pause straight to the
    // other.
    if (from == nullptr || to == nullptr) return;
    livesMoveAnimation = std::make_shared<VORN::Tween::MoveAnimation>(
        from->GetTransform(), from->GetTransform()->Position(), to->GetTransform()->Position(),
        LIVES_MOVE_ANIMATION_DURATION, &VORN::Tween::Easings::Ease::Bounce::Out, false);
}

void LivesRemainingSequence::OnDestroy() {
    if (livesMoveAnimation) livesMoveAnimation->Abort();
}

Smeltry::Task<> LivesRemainingSequence::ExecuteAsync(const Save::ArcadeModeSessionData& run) {
    // Asked before the page's first frame (a death straight after the scene loaded).
    BuildMoveAnimation();
    // The run's count is already the lowered one: with 2 left, the old label reads 3 and the new
    // one 2.
    if (Smeltry::Text* old = oldLivesRemaining.Get()) old->SetText(std::to_string(run.MedPacks() + 1));
    if (Smeltry::Text* now = newLivesRemaining.Get()) now->SetText(std::to_string(run.MedPacks()));
    Smeltry::AudioEngine::PostEvent(kMedPackUseEvent, GetTrellin());
    const Smeltry::CancellationToken token = DestroyCancellationToken();
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    co_await Smeltry::Delay(PRE_LIVES_ANIMATION_DELAY, Smeltry::Clock::Scaled, token);
    if (livesMoveAnimation) co_await Utils::AsyncUtils::PlayAsync(livesMoveAnimation);
    co_await Smeltry::Delay(POST_LIVES_ANIMATION_DELAY, Smeltry::Clock::Scaled, token);
}

}  // namespace Grimhollow::Arcade
