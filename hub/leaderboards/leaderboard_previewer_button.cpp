/*
 * Shows a small rotating preview of a leaderboard: the best entry, the first friend and the local
 * player, as far as each exists. The public Init overloads choose the board and the way scores are
 * written, then start one coroutine that reads the entries and goes on to cycle through them. Each
 * start raises requestNumber, and the coroutines compare their own number with it after their
 * waits, so an older run stops when a newer one begins. Awake must come before Init, as it records
 * the title and the resting position that Init uses.
 */
#include "hub/leaderboards/leaderboard_previewer_button.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include "core/config/mission_config.h"
#include "core/config/shooting_range_course_config.h"
#include "core/platform/leaderboards_api.h"
#include "engine/async/waits.h"
#include "engine/object/debug.h"
#include "engine/object/exceptions.h"
#include "engine/object/time.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "foundation/game_utils/localization_utils.h"
#include "foundation/game_utils/time_format_tool.h"
#include "hub/loadout/loadout_pips.h"
#include "hub/tournament_service.h"
#include "hub/ui/canvas_animator.h"
#include "range/abstract_shooting_range_course.h"

namespace Grimhollow::Hub::Leaderboards {

namespace {

constexpr const char* kMenusPrefix = "Menus/";

// Removes the prefix only at the very start: "Menus/Times" becomes "Times", while a text without
// it comes back unchanged. The prefix is put back for each translation lookup, so a title that
// kept it would be looked up with it doubled.
std::string WithoutMenusPrefix(const std::string& text) {
    const std::string prefix = kMenusPrefix;
    return text.rfind(prefix, 0) == 0 ? text.substr(prefix.size()) : text;
}

// Starts slowly and ends fast: 0 gives 0, 0.5 gives about 0.13, 1 gives 1. t must stay within 0 to
// 1, or the root is taken of a negative number.
float CircIn(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}

// The mirror of CircIn, fast first and slow at the end: 0.5 gives about 0.87.
float CircOut(float t) {
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}

}  // namespace

// Turns the entry into finished texts, such as "#12" for rank 12, so the card needs nothing from
// the leaderboard once the answer is gone.
LeaderboardPreviewerButton::PreviewEntry::PreviewEntry(const Platform::LeaderboardEntry& entry,
                                                       Config::SpriteReference sprite, std::string scoreText)
    : rank("#" + std::to_string(entry.Rank())),
      name(entry.UserName()),
      score(std::move(scoreText)),
      iconSprite(std::move(sprite)) {}

void LeaderboardPreviewerButton::Describe(Smeltry::TypeBuilder<LeaderboardPreviewerButton>& t) {
    t.Inject("tournamentService", &LeaderboardPreviewerButton::tournamentService);
    t.Field("canvasAnimator", &LeaderboardPreviewerButton::canvasAnimator);
    t.Field("spinner", &LeaderboardPreviewerButton::spinner);
    t.Field("titleText", &LeaderboardPreviewerButton::titleText);
    t.Field("loadoutPips", &LeaderboardPreviewerButton::loadoutPips);
    t.Field("iconImage", &LeaderboardPreviewerButton::iconImage);
    t.Field("rankText", &LeaderboardPreviewerButton::rankText);
    t.Field("nameText", &LeaderboardPreviewerButton::nameText);
    t.Field("scoreText", &LeaderboardPreviewerButton::scoreText);
    t.Field("worldNumber1Sprite", &LeaderboardPreviewerButton::worldNumber1Sprite);
    t.Field("friendsSprite", &LeaderboardPreviewerButton::friendsSprite);
    t.Field("myScoreSprite", &LeaderboardPreviewerButton::myScoreSprite);
}

void LeaderboardPreviewerButton::Awake() {
    if (Smeltry::Text* title = titleText.Get()) originalTitleText = WithoutMenusPrefix(title->text());
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) {
        // The resting place is read before any slide has moved the card; every later offset is
        // measured from it.
        if (auto* rect = animator->GetTrellin()->GetComponent<Smeltry::RectTransform>())
            restingX = rect->anchoredPosition().x;
    }
}

void LeaderboardPreviewerButton::OnDestroy() {
    // Puts the running request's number out of date, so it stops at its next check.
    ++requestNumber;
}

void LeaderboardPreviewerButton::Update() {
    if (!isRequesting) return;
    // One full turn a second: a frame of 0.02 s turns the spinner by 7.2 degrees.
    if (Smeltry::Transform* t = spinner.Get()) {
        t->SetLocalRotation(
            t->LocalRotation() *
            glm::angleAxis(glm::radians(360.0f * Smeltry::Time::deltaTime()), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void LeaderboardPreviewerButton::Init(const Config::MissionConfig& missionConfig) {
    Smeltry::Debug::Log("Leaderboard preview of " + missionConfig.Name());
    const TournamentService* tournament = tournamentService.Get();
    // A mission that is part of the active tournament is previewed from its event board, any other
    // from its regular one.
    leaderboardApiName = tournament != nullptr && tournament->GetIsMissionActiveInTournament(&missionConfig)
                             ? missionConfig.EventLeaderboardApiName()
                             : missionConfig.LeaderboardApiName();
    Init(++requestNumber, [](std::int64_t score) {
        return Utils::TimeFormatTool::FormatTimeFromMilliseconds(score);
    }).Forget(this);
}

void LeaderboardPreviewerButton::Init(const ShootingRange::AbstractShootingRangeCourse& shootingRangeCourse) {
    const Config::ShootingRangeCourseConfig* config = shootingRangeCourse.CourseConfig();
    leaderboardApiName = config != nullptr ? config->LeaderboardApiName() : std::string();
    std::function<std::string(std::int64_t)> getScoreText;
    // Scores arrive in thousandths, and the course type decides how they are written. For accuracy
    // 12 340 becomes 12.34, is rounded to 12 and padded to "00012"; for quickdraw 1234 becomes
    // "1.23".
    switch (shootingRangeCourse.CourseType()) {
        case Save::ShootingRangeCourseType::Speed:
            getScoreText = [](std::int64_t score) {
                return Utils::TimeFormatTool::FormatTimeFromMilliseconds(score);
            };
            break;
        case Save::ShootingRangeCourseType::Accuracy:
            getScoreText = [](std::int64_t score) {
                return fmt::format("{:05}", std::lround(static_cast<double>(score) / 1000.0));
            };
            break;
        case Save::ShootingRangeCourseType::Quickdraw:
            getScoreText = [](std::int64_t score) {
                return fmt::format("{:.2f}", static_cast<double>(score) / 1000.0);
            };
            break;
        default:
            // Thrown before a request is started, so no formatter is ever left unset.
            throw Smeltry::ArgumentOutOfRangeException("CourseType");
    }
    Init(++requestNumber, std::move(getScoreText)).Forget(this);
}

// The formatter is taken by value because it is used after the waits, when the caller's own has
// long gone. Everything up to the first wait runs as a reset: spinner on, card hidden, old entries
// cleared, card back at rest.
Smeltry::Task<> LeaderboardPreviewerButton::Init(int request,
                                                 std::function<std::string(std::int64_t)> getScoreText) {
    isRequesting = true;
    if (Smeltry::Transform* t = spinner.Get()) t->GetTrellin()->SetActive(true);
    if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->HideInstant();
    if (Smeltry::Text* title = titleText.Get()) {
        title->SetText(Utils::LocalizationUtils::GetTranslation(kMenusPrefix + originalTitleText));
    }
    previewEntries.clear();
    SetCardOffset(restingX);
    using Platform::LeaderboardRequestType;
    // A local copy keeps all three reads on one board, even if another Init changes the member in
    // between.
    const std::string board = leaderboardApiName;
    const std::optional<Platform::Leaderboard> top =
        co_await Platform::LeaderboardsApi::GetLeaderboard({board, LeaderboardRequestType::GlobalTop, 1});
    // A newer request has taken over the spinner, the entries and the flag by now, so this one
    // leaves without touching them. The same check follows each read.
    if (request != requestNumber) co_return;
    // More than one friend is asked for because the local player can be in the list and is skipped
    // below.
    const std::optional<Platform::Leaderboard> friends =
        co_await Platform::LeaderboardsApi::GetLeaderboard({board, LeaderboardRequestType::Friends, 3});
    if (request != requestNumber) co_return;
    const std::optional<Platform::Leaderboard> mine =
        co_await Platform::LeaderboardsApi::GetLeaderboard({board, LeaderboardRequestType::GlobalAtUser, 1});
    if (request != requestNumber) co_return;
    // A read without a result and an empty board are treated alike: that card is left out. The
    // order here is the order of the cycle. The local player can appear twice, as the best of the
    // world and again as their own entry.
    if (top && !top->Entries().empty()) {
        const auto& entry = top->Entries().front();
        previewEntries.emplace_back(entry, worldNumber1Sprite, getScoreText(entry.Score()));
    }
    if (friends) {
        for (const auto& entry : friends->Entries()) {
            if (entry.IsLocalPlayer()) continue;
            previewEntries.emplace_back(entry, friendsSprite, getScoreText(entry.Score()));
            break;
        }
    }
    if (mine && !mine->Entries().empty()) {
        const auto& entry = mine->Entries().front();
        previewEntries.emplace_back(entry, myScoreSprite, getScoreText(entry.Score()));
    }
    if (Smeltry::Transform* t = spinner.Get()) t->GetTrellin()->SetActive(false);
    isRequesting = false;
    if (previewEntries.empty()) {
        if (Smeltry::Text* title = titleText.Get()) {
            title->SetText(Utils::LocalizationUtils::GetTranslation(UNAVAILABLE_TEXT_LOCALIZATION_ID));
        }
    } else {
        if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->ShowInstant();
        // ChangeLeaderboardScoreText steps forward before it shows anything, so starting at -1
        // makes the first card entry 0.
        currentEntryIndex = -1;
        ChangeLeaderboardScoreText();
    }
    if (LoadoutPips* pips = loadoutPips.Get())
        pips->SetAmountOfPipsVisible(static_cast<int>(previewEntries.size()));
    if (!previewEntries.empty()) co_await Cycle(request);
}

// Waits, slides the card out to the left while it fades, changes its texts, then brings it in from
// the right. With a single entry the same card goes out and comes back.
Smeltry::Task<> LeaderboardPreviewerButton::Cycle(int request) {
    while (request == requestNumber) {
        co_await Smeltry::Delay(INTERVAL, Smeltry::Clock::Unscaled);
        if (request != requestNumber) co_return;
        if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Hide();
        co_await Slide(request, restingX, restingX - MOVEMENT_OFFSET, true);
        if (request != requestNumber) co_return;
        // Changed between the two slides, so the new texts are set while the card is away from its
        // resting place.
        ChangeLeaderboardScoreText();
        if (UI::CanvasAnimator* animator = canvasAnimator.Get()) animator->Show();
        // No check is needed after this slide, since the loop condition makes it.
        co_await Slide(request, restingX + MOVEMENT_OFFSET, restingX, false);
    }
}

Smeltry::Task<> LeaderboardPreviewerButton::Slide(int request, float from, float to, bool easeIn) {
    float elapsed = 0.0f;
    SetCardOffset(from);
    while (elapsed < MOVEMENT_DURATION) {
        co_await Smeltry::NextFrame();
        if (request != requestNumber) co_return;
        elapsed += Smeltry::Time::unscaledDeltaTime();
        // Capped at 1, so a long last frame still ends exactly on the target and keeps the easing
        // within its range.
        const float t = std::min(1.0f, elapsed / MOVEMENT_DURATION);
        SetCardOffset(from + (to - from) * (easeIn ? CircIn(t) : CircOut(t)));
    }
}

void LeaderboardPreviewerButton::SetCardOffset(float x) {
    UI::CanvasAnimator* animator = canvasAnimator.Get();
    if (animator == nullptr) return;
    auto* rect = animator->GetTrellin()->GetComponent<Smeltry::RectTransform>();
    if (rect == nullptr) return;
    // Has to be taken before the anchored position changes, or it would come out as 0. The local
    // position is moved by the same amount: going from 4 to 10 adds 6 to both.
    const float shift = x - rect->anchoredPosition().x;
    rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    Smeltry::Transform* t = rect->GetTransform();
    const glm::vec3 local = t->LocalPosition();
    t->SetLocalPosition({local.x + shift, local.y, local.z});
}

void LeaderboardPreviewerButton::ChangeLeaderboardScoreText() {
    if (previewEntries.empty()) return;
    // Wraps round at the end: with three entries, index 2 is followed by 0. The empty case has
    // returned above, as the remainder by 0 is undefined.
    currentEntryIndex = (currentEntryIndex + 1) % static_cast<int>(previewEntries.size());
    const PreviewEntry& entry = previewEntries[static_cast<std::size_t>(currentEntryIndex)];
    if (LoadoutPips* pips = loadoutPips.Get()) pips->SetPipHighlighted(currentEntryIndex);
    iconSprite = entry.IconSprite();
    if (Smeltry::Image* icon = iconImage.Get()) icon->SetEnabled(iconSprite.IsSet());
    if (Smeltry::Text* text = rankText.Get()) text->SetText(entry.Rank());
    if (Smeltry::Text* text = nameText.Get()) text->SetText(entry.Name());
    if (Smeltry::Text* text = scoreText.Get()) text->SetText(entry.Score());
}

void LeaderboardPreviewerButton::OnPointerEnter(Smeltry::PointerEventData& /*eventData*/) {
    if (LoadoutPips* pips = loadoutPips.Get()) pips->SetDarkMode(true);
}

void LeaderboardPreviewerButton::OnPointerExit(Smeltry::PointerEventData& /*eventData*/) {
    if (LoadoutPips* pips = loadoutPips.Get()) pips->SetDarkMode(false);
}

void LeaderboardPreviewerButton::RefreshTranslation() {
    // With no title recorded by Awake there is nothing to translate, and the text is left alone.
    if (originalTitleText.empty()) return;
    if (Smeltry::Text* title = titleText.Get()) {
        title->SetText(Utils::LocalizationUtils::GetTranslation(
            previewEntries.empty() ? std::string(UNAVAILABLE_TEXT_LOCALIZATION_ID)
                                   : kMenusPrefix + originalTitleText));
    }
}

}  // namespace Grimhollow::Hub::Leaderboards
