/*
 * Sets the finished run beside the stored best and, once the player presses continue, plays out
 * which of the two stays. Awake builds an animation for each outcome, because the winner is only
 * known later, inside ExecuteAsync. ExecuteAsync copies the stored best, records the run, fills
 * the rows, shows the canvas and then waits on isContinuePressed, which the button's click handler
 * sets. Populate turns a score entry into a name, points and loadout icons for either row. Scene
 * references are tested before use, so an unset one skips its part of the page.
 */
#include "arcade/arcade_new_best_sequence.h"

#include <fmt/format.h>

#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_run_records.h"
#include "core/config/content_library.h"
#include "core/config/gun_info.h"
#include "core/config/perk_type.h"
#include "core/save/current_session_data.h"
#include "core/save/persistent_arcade_data.h"
#include "core/save/save_game_data.h"
#include "core/startup/core_scene.h"
#include "engine/async/waits.h"
#include "engine/audio/audio_engine.h"
#include "engine/object/exceptions.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/async_utils.h"
#include "foundation/tween/animation_collection_extensions.h"
#include "foundation/tween/animation_driver.h"
#include "foundation/tween/ease.h"
#include "foundation/tween/sequenced_animation.h"
#include "hub/leaderboards/leaderboard_loadout_icon.h"
#include "hub/ui/canvas_animator.h"

namespace Grimhollow::Arcade {

namespace {

namespace C = VORN::Tween::AnimationCollectionExtensions;
using VORN::Tween::Easings::Ease;

constexpr const char* kNewBestClickEvent = "PLAY_SFX_UI_SCORE_CLICK";
constexpr const char* kNewBestTransitionEvent = "PLAY_SFX_UI_SCORE_COMPLETE_WHOOSH";

void SetRowShown(NewBestSequenceRow* row, bool shown) {
    if (row != nullptr) row->GetTrellin()->SetActive(shown);
}

}  // namespace

void NewBestSequenceRow::Describe(Smeltry::TypeBuilder<NewBestSequenceRow>& t) {
    t.Field("usernameText", &NewBestSequenceRow::usernameText);
    t.Field("scoreText", &NewBestSequenceRow::scoreText);
    t.Field("loadoutIcons", &NewBestSequenceRow::loadoutIcons);
    t.Field("canvasGroup", &NewBestSequenceRow::canvasGroup);
}

// Zeros pad the number to seven characters but nothing is ever cut: 12345678 stays "12345678 PTS".
// A minus sign counts towards the width, so -5 gives "-000005 PTS".
std::string NewBestSequenceRow::ScoreText(int score) {
    return fmt::format("{:07d}{}", score, ARCADE_MODE_SCORE_SUFFIX);
}

// Guns are placed before perks, so when slots run short the perks are the first to be dropped. An
// id of 0 takes no slot and leaves no gap. Throws without a content library, by which time the
// name and score are already written.
void NewBestSequenceRow::Populate(const Save::ArcadeScoreEntry& entry) {
    if (Smeltry::Text* name = usernameText.Get()) name->SetText(entry.UserName());
    if (Smeltry::Text* score = scoreText.Get()) score->SetText(ScoreText(entry.Score()));
    const Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
    if (library == nullptr)
        throw Smeltry::InvalidOperationException("No content library for the row's loadout");
    // From the last slot backwards, and never more than the row has.
    std::size_t free = loadoutIcons.size();
    // Steps over unset references and returns null once free reaches 0. Both loops below share
    // free, so the perks carry on where the guns stopped.
    const auto next = [this, &free]() -> Hub::Leaderboards::LeaderboardLoadoutIcon* {
        while (free > 0) {
            if (auto* icon = loadoutIcons[--free].Get()) return icon;
        }
        return nullptr;
    };
    // Once one item finds no slot, the rest are skipped without a library lookup. With two slots,
    // two guns and two perks, the first perk is looked up and sets this flag, and the second is
    // passed over.
    bool full = false;
    for (int gunId : {entry.PrimaryWeaponId(), entry.SecondaryWeaponId()}) {
        if (gunId == 0 || full) continue;
        const Config::GunInfo& gun = library->GunLibrary().GetGunInfo(gunId);
        auto* icon = next();
        if (icon == nullptr) {
            full = true;
            continue;
        }
        icon->Init(gun);
        icon->GetTrellin()->SetActive(true);
    }
    for (int perkId : entry.ArcadePerkIds()) {
        if (perkId == 0 || full) continue;
        Config::PerkConfig* perk =
            library->PerkLibrary().GetPerkConfig(static_cast<Config::PerkType>(perkId));
        auto* icon = next();
        if (icon == nullptr) {
            full = true;
            continue;
        }
        icon->Init(perk);
        icon->GetTrellin()->SetActive(true);
    }
    // free is now the index of the last slot handed out, so every slot below it is unused: three
    // items in four slots leave free at 1 and hide slot 0. With no items free is still the full
    // size and the whole row of icons is hidden.
    for (std::size_t i = 0; i < free; ++i)
        if (auto* icon = loadoutIcons[i].Get()) icon->GetTrellin()->SetActive(false);
}

ArcadeNewBestSequence::ArcadeNewBestSequence() = default;
ArcadeNewBestSequence::~ArcadeNewBestSequence() = default;

void ArcadeNewBestSequence::Describe(Smeltry::TypeBuilder<ArcadeNewBestSequence>& t) {
    t.Field("canvasAnimator", &ArcadeNewBestSequence::canvasAnimator);
    t.Field("previousBestRow", &ArcadeNewBestSequence::previousBestRow);
    t.Field("currentRunRow", &ArcadeNewBestSequence::currentRunRow);
    t.Field("continueButton", &ArcadeNewBestSequence::continueButton);
    t.Field("nullSwitch", &ArcadeNewBestSequence::nullSwitch);
    t.Field("previousBestText", &ArcadeNewBestSequence::previousBestText);
    t.Field("currentRunText", &ArcadeNewBestSequence::currentRunText);
    t.Field("personalBestText", &ArcadeNewBestSequence::personalBestText);
    t.Field("personalBestRowTransform", &ArcadeNewBestSequence::personalBestRowTransform);
    t.Field("personalBestTextEndTransform", &ArcadeNewBestSequence::personalBestTextEndTransform);
}

// The rows swap roles between the two animations. A losing previous best moves by +250 on y, a
// losing current run by -250.
void ArcadeNewBestSequence::Awake() {
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Add(this, &ArcadeNewBestSequence::HandleContinuePressed);
    newBestAnimation = BuildAnimation(currentRunRow.Get(), previousBestRow.Get(), 1.0f);
    previousBestAnimation = BuildAnimation(previousBestRow.Get(), currentRunRow.Get(), -1.0f);
}

// Stops an animation that may still be moving the rows, then removes the handler that Awake added
// so the button no longer calls this page.
void ArcadeNewBestSequence::OnDestroy() {
    for (const auto& animation : {newBestAnimation, previousBestAnimation})
        if (animation) animation->Abort();
    if (ArcadeContinueButton* button = continueButton.Get())
        button->OnClick.Remove(this, &ArcadeNewBestSequence::HandleContinuePressed);
}

// The steps run in order: both captions fade out, the rows move, the personal-best caption
// appears, the loser is deactivated. Either row may be null, and its moves are then left out.
std::shared_ptr<VORN::Tween::SequencedAnimation> ArcadeNewBestSequence::BuildAnimation(
    NewBestSequenceRow* winner, NewBestSequenceRow* loser, float loserDirection) const {
    auto animation = std::make_shared<VORN::Tween::SequencedAnimation>();
    animation->SetAnimationDriver(VORN::Tween::UnscaledAnimationDriver::Instance());
    C::Parallel(*animation, [this](VORN::Tween::AnimationCollection& p) {
        for (Smeltry::Text* caption : {currentRunText.Get(), previousBestText.Get()})
            if (caption != nullptr) C::Fade(p, caption, 1.0f, 0.0f, TEXT_FADE_OUT_DURATION);
    });
    C::Parallel(*animation, [this, winner, loser, loserDirection](VORN::Tween::AnimationCollection& p) {
        if (winner != nullptr && personalBestRowTransform.Get() != nullptr)
            C::Move(p, winner->GetTransform(), winner->GetTransform()->Position(),
                    personalBestRowTransform->Position(), ROW_MOVE_DURATION, &Ease::Circ::Out);
        if (loser != nullptr) {
            // The loser is moved by an offset, while the winner goes to a fixed place. Its fade
            // takes 0.4 of the 1.0 move, so it is gone before it stops.
            C::MoveRelative(p, loser->GetTransform(), {0.0f, loserDirection * ROW_MOVE_DISTANCE, 0.0f},
                            ROW_MOVE_DURATION, &Ease::Sine::Out);
            if (Smeltry::CanvasGroup* group = loser->canvasGroup.Get())
                C::Fade(p, group, 1.0f, 0.0f, ROW_FADE_OUT_DURATION);
        }
    });
    C::Parallel(*animation, [this](VORN::Tween::AnimationCollection& p) {
        Smeltry::Text* caption = personalBestText.Get();
        if (caption == nullptr) return;
        C::Fade(p, caption, 0.0f, 1.0f, PERSONAL_BEST_FADE_OUT_DURATION, &Ease::Sine::Out);
        if (personalBestTextEndTransform.Get() != nullptr)
            C::Move(p, caption->GetTransform(), caption->GetTransform()->Position(),
                    personalBestTextEndTransform->Position(), TEXT_DROP_DURATION, &Ease::Bounce::Out);
    });
    if (loser != nullptr) C::Activate(*animation, loser->GetTrellin(), false);
    // ExecuteAsync hides the canvas as soon as the animation ends, so this pause keeps the result
    // in view.
    C::Wait(*animation, 2.0f);
    return animation;
}

Smeltry::Task<> ArcadeNewBestSequence::ExecuteAsync(Save::ArcadeModeSessionData& run) {
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(false);
    // Taken by value before TryRecordBest, which can replace the stored best with this run; read
    // afterwards, both rows could show the same score.
    const Save::ArcadeScoreEntry stored =
        Save::SaveGameData::Instance()->PersistentArcadeData().BestScoreEntry();
    // A stored score of 0 counts as no previous best: its row and caption are hidden and no
    // animation plays later.
    hasPreviousScore = stored.Score() != 0;
    if (hasPreviousScore) {
        if (NewBestSequenceRow* row = previousBestRow.Get()) row->Populate(stored);
    } else {
        SetRowShown(previousBestRow.Get(), false);
        if (Smeltry::Text* caption = previousBestText.Get()) caption->GetTrellin()->SetActive(false);
    }
    hasNewBest = ArcadeRunRecords::TryRecordBest(run);
    if (NewBestSequenceRow* row = currentRunRow.Get()) row->Populate(ArcadeRunRecords::EntryOf(run));
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->ShowAsync();
    if (ArcadeContinueButton* button = continueButton.Get()) button->SetInteractable(true);
    // The flag is never set back to false here, so a second ExecuteAsync on the same page would
    // not wait. The token ends the wait if the page is destroyed first.
    co_await Smeltry::WaitUntil([this] { return isContinuePressed; }, DestroyCancellationToken());
    if (ArcadeContinueButton* button = continueButton.Get()) button->GetTrellin()->SetActive(false);
    // A tie keeps the old best: 5000 against a stored 5000 leaves hasNewBest false, and the
    // previous row moves into place.
    if (hasPreviousScore)
        co_await Utils::AsyncUtils::PlayAsync(hasNewBest ? newBestAnimation : previousBestAnimation);
    if (Hub::UI::CanvasAnimator* animator = canvasAnimator.Get()) co_await animator->HideAsync();
}

// Only raises the flag and plays sound; the waiting ExecuteAsync does the rest.
void ArcadeNewBestSequence::HandleContinuePressed() {
    nullSwitch.SetValue(GetTrellin());
    Smeltry::AudioEngine::PostEvent(kNewBestClickEvent, GetTrellin());
    Smeltry::AudioEngine::PostEvent(kNewBestTransitionEvent, GetTrellin());
    isContinuePressed = true;
}

}  // namespace Grimhollow::Arcade
