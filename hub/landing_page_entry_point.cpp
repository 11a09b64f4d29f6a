/*
 * Runs the landing page as one coroutine, started when the loading screen is hidden: logos, then
 * questions, then a single choice of destination. A one-time continuation set through
 * GoOnInsteadOnce comes before the choice made from the save.
 */
#include "hub/landing_page_entry_point.h"

#include <utility>

#include "core/config/mission_config.h"
#include "core/loading/landing_page_scene.h"
#include "core/save/save_game_data.h"
#include "engine/object/debug.h"
#include "foundation/scenes/scene_broadcaster.h"
#include "hub/calibration/calibration_sequence.h"
#include "hub/splash_screen_logo_sequence.h"
#include "mission/level/level.h"

namespace Grimhollow::Hub {

namespace {

// A function-local static holds the continuation, so it can be set before any landing page exists.
std::function<Smeltry::Task<>()>& GoingOnInstead() {
    static std::function<Smeltry::Task<>()> next;
    return next;
}

}  // namespace

void LandingPageEntryPoint::GoOnInsteadOnce(std::function<Smeltry::Task<>()> next) {
    GoingOnInstead() = std::move(next);
}

void LandingPageEntryPoint::Describe(Smeltry::TypeBuilder<LandingPageEntryPoint>& t) {
    t.Field("tutorialLevel", &LandingPageEntryPoint::tutorialLevel);
    t.Field("calibrationSequence", &LandingPageEntryPoint::calibrationSequence);
    t.Field("splashScreenLogoSequence", &LandingPageEntryPoint::splashScreenLogoSequence);
}

void LandingPageEntryPoint::Awake() {
    Tarsk::Utils::SceneBroadcaster::RegisterReceiver(this);
}

void LandingPageEntryPoint::HandleLoadingScreenHidden() {
    Smeltry::Debug::Log("Landing page reached", this);
    LandingFlowAsync().Forget(this);
}

Smeltry::Task<> LandingPageEntryPoint::LandingFlowAsync() {
    // Splash and questions are both optional, and an unset reference just skips its stage. Each is
    // awaited to its end before the next begins.
    if (SplashScreenLogoSequence* splash = splashScreenLogoSequence.Get()) co_await splash->ExecuteAsync();
    if (Calibration::CalibrationSequence* questions = calibrationSequence.Get())
        co_await questions->ExecuteAsync();
    // The exchange empties the slot before the continuation runs, so a later landing page cannot
    // pick it up again. An empty function tests false and falls through.
    if (std::function<Smeltry::Task<>()> instead = std::exchange(GoingOnInstead(), {})) {
        co_await instead();
        co_return;
    }
    Config::MissionConfig* tutorial = tutorialLevel.Get();
    if (tutorial == nullptr) co_return;
    const Save::MissionDataEntry* entry =
        Save::SaveGameData::Instance()->MissionData().TryGetMissionDataEntry(tutorial->Guid());
    // A mission with no entry in the save counts as not completed and leads to the tutorial.
    if (entry != nullptr && entry->IsCompleted()) {
        co_await Core::Loading::HubScene::LoadAsync();
    } else {
        co_await Gameplay::Level::SequentialLoadAsync(tutorial, {});
    }
}

}  // namespace Grimhollow::Hub
