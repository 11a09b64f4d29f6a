#include "app/scripted_road.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <utility>

#include "app/aiming_script_provider.h"
#include "app/frame_stats.h"
#include "app/range_door.h"
#include "app/scripted_hub_rewards.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "arcade/arcade_landing_page_entry_point.h"
#include "arcade/arcade_level_summary_sequence.h"
#include "arcade/arcade_mode_access_gui.h"
#include "arcade/arcade_mode_shop.h"
#include "arcade/arcade_shop_level_offers.h"
#include "core/config/mission_config.h"
#include "core/config/perk_type.h"
#include "core/loading/scene_loader.h"
#include "core/save/loadout.h"
#include "core/save/mission_task_data.h"
#include "core/save/save_game_data.h"
#include "core/save/unlocks_data.h"
#include "engine/app/application.h"
#include "engine/data/content_paths.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/object/time.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/xr/input_script.h"
#include "engine/xr/xr_device_layer.h"
#include "foundation/actions/abstract_action_collection.h"
#include "hub/actions/npc_unlocks_ui.h"
#include "hub/hub_entry_point.h"
#include "hub/ui/canvas_animator.h"
#include "ingame_ui/pause/pause_menu.h"
#include "mission/level/level.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/session/end_session_service.h"
#include "mission/session/game_session.h"

namespace Grimhollow::App {

namespace {

// The frames of RoadCharactersNode.json, from its first event to its last.
constexpr int kCharactersScriptFrames = 410;

// Asked every frame while a stage waits for its object: the path's two parts are read into
// strings kept from the last call, so the wait allocates nothing.
Smeltry::Trellin* RoadObjectAt(const std::string& path) {
    thread_local std::string rootName;
    thread_local std::string below;
    const std::size_t slash = path.find('/');
    rootName.assign(path, 0, slash);
    Smeltry::Trellin* root = Smeltry::Trellin::Find(rootName);
    if (root == nullptr || slash == std::string::npos) return root;
    below.assign(path, slash + 1);
    Smeltry::Transform* found = root->GetTransform()->Find(below);
    return found != nullptr ? found->GetTrellin() : nullptr;
}

std::string ScriptPathOf(const RoadStage& stage) {
    return (Smeltry::ContentPaths::Root() / stage.script).string();
}

int LaterFramesOf(const RoadStage& stage) {
    return Smeltry::Time::frameCount() - stage.scriptOrigin;
}

void PlayScript(const RoadStage& stage) {
    Smeltry::XRDeviceLayer::SetProvider(std::make_unique<AimingScriptProvider>(
        AimingScriptProvider::Load(ScriptPathOf(stage), LaterFramesOf(stage))));
}

// The hub with its session up, no change of scene under way and no reward of a return from a
// mission still to hand out at the node the player stands at (its panels shown, its tasks stamped
// and the respect board closed): where the hub's ways out start.
bool HubStandsReady() {
    const Hub::HubEntryPoint* hub = Smeltry::FindObjectOfType<Hub::HubEntryPoint>();
    if (hub == nullptr || hub->Session() == nullptr || Core::Loading::SceneLoader::IsChangingScene())
        return false;
    const auto* movement =
        hub->Session()->DependencyContainer().GetDependency<Gameplay::PlayerMovementService>();
    const Gameplay::NavNodes::NavNode* node = movement != nullptr ? movement->CurrentNode() : nullptr;
    const auto* arrival = node != nullptr ? node->ArrivalActions() : nullptr;
    if (arrival == nullptr || !arrival->IsRunning()) return true;
    if (RespectBoardPending()) return false;
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    if (!save->UnlocksData().UnprocessedUnlocks().empty() ||
        !save->MissionTaskData().UnstampedTasks().empty())
        return false;
    for (const Hub::Actions::NpcUnlocksUi* panel : Smeltry::FindObjectsOfType<Hub::Actions::NpcUnlocksUi>()) {
        const Hub::UI::CanvasAnimator* animator = panel->canvasAnimator.Get();
        if (animator != nullptr && !animator->IsHidden()) return false;
    }
    return true;
}

// The save past its onboarding, where mission select opens on its mode-select page.
bool OnboardingDone() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return save != nullptr && save->OnboardingData().OnboardingState() == Save::OnboardingState::State5_Done;
}

// The loadout walk has equipped a perk and gone back to the entrance, its menu hidden: the hub is
// free for what comes next.
bool LoadoutLeftWithAPerk() {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    return HubStandsReady() && save != nullptr && save->Loadout().Perk1() != Config::PerkType::None &&
           !IsObjectShown("Loadout/LoadoutMenu");
}

// The pause menu open and still.
bool PauseMenuSettled() {
    const auto* menu = Gameplay::UI::PauseMenu::PauseMenu::Instance();
    return menu != nullptr && menu->IsOpen() && !menu->IsTransitioning();
}

// The between-levels screen playing its script, before its Continue is offered.
bool ArcadeSummaryRevealing() {
    const auto* screen = Smeltry::FindObjectOfType<Arcade::ArcadeLevelSummarySequence>();
    return screen != nullptr && screen->IsRevealing();
}

// The hub's arcade entrance faded in, its button there to be pointed at.
bool ArcadeEntranceShown() {
    auto* entrance = Smeltry::FindObjectOfType<Arcade::ArcadeModeAccessGui>();
    const Smeltry::CanvasGroup* group =
        entrance != nullptr ? entrance->GetTrellin()->GetComponent<Smeltry::CanvasGroup>() : nullptr;
    return group != nullptr && group->alpha() >= 1.0f && entrance->loadArcadeModeButton.Get() != nullptr;
}

// The arcade shop faded in with its offers drawn.
Arcade::ArcadeModeShop* ArcadeShopOpen() {
    auto* shop = Smeltry::FindObjectOfType<Arcade::ArcadeModeShop>();
    const Hub::UI::CanvasAnimator* screen = shop != nullptr ? shop->canvasAnimator.Get() : nullptr;
    if (screen == nullptr || screen->IsHidden() || screen->canvasGroup.Get() == nullptr ||
        screen->canvasGroup->alpha() < 1.0f || shop->missionSelector.Get() == nullptr)
        return nullptr;
    return shop->missionSelector->HasOffers() ? shop : nullptr;
}

// The shop's continue pressable: a level has been chosen.
bool ArcadeShopContinueReady() {
    const Arcade::ArcadeModeShop* shop = ArcadeShopOpen();
    return shop != nullptr && shop->continueButton.Get() != nullptr && shop->continueButton->IsInteractable();
}

}  // namespace

bool IsObjectShown(const std::string& path) {
    const Smeltry::Trellin* object = RoadObjectAt(path);
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    for (const Smeltry::Transform* at = object->GetTransform(); at != nullptr; at = at->Parent()) {
        const auto* canvas = at->GetTrellin()->GetComponent<Smeltry::Canvas>();
        if (canvas != nullptr && !canvas->Enabled()) return false;
    }
    return true;
}

namespace {

// Left empty for a stage without a script or one that cannot be read: the stage's own reading
// reports it where the road meets it.
std::optional<AimingScriptProvider::Prepared> PrepareScriptOf(const RoadStage& stage) {
    if (stage.script.empty()) return std::nullopt;
    try {
        return AimingScriptProvider::Prepare(ScriptPathOf(stage));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

ScriptedRoad::ScriptedRoad(std::vector<RoadStage> road) {
    for (RoadStage& stage : road) {
        if (stage.standing) {
            standingScripts.push_back(PrepareScriptOf(stage));
            standing.push_back(std::move(stage));
        } else {
            prepared.push_back(PrepareScriptOf(stage));
            stages.push_back(std::move(stage));
        }
    }
    standingUp.assign(standing.size(), 0);
    sceneLoaded =
        Smeltry::SceneManager::SceneLoaded().Add([this](Smeltry::Scene scene, Smeltry::LoadSceneMode) {
            opened.push_back(Smeltry::ContentPaths::ScenePathOf(scene.Path()));
        });
}

ScriptedRoad::~ScriptedRoad() = default;

const RoadStage& ScriptedRoad::Waiting() const {
    return stages.at(std::min(next, stages.size() - 1));
}

bool ScriptedRoad::Triggered(const RoadStage& stage) const {
    if (stage.ready && !stage.ready()) return false;
    switch (stage.trigger) {
        case RoadStage::Trigger::SceneOpened:
            return std::find(opened.begin(), opened.end(), stage.target) != opened.end();
        case RoadStage::Trigger::ObjectShown:
            return !Core::Loading::SceneLoader::IsChangingScene() && IsObjectShown(stage.target);
    }
    return false;
}

bool ScriptedRoad::CheckStanding() {
    for (std::size_t i = 0; i < standing.size(); ++i) {
        const RoadStage& stage = standing[i];
        // The object first: it is the cheap question, and a stage's readiness may ask the scene.
        const bool up = stage.trigger == RoadStage::Trigger::ObjectShown
                            ? !Core::Loading::SceneLoader::IsChangingScene() && IsObjectShown(stage.target) &&
                                  (!stage.ready || stage.ready())
                            : Triggered(stage);
        const bool came = up && standingUp[i] == 0;
        standingUp[i] = up ? 1 : 0;
        if (!came) continue;
        Smeltry::Debug::Log("The scripted player begins " + stage.name);
        Play(stage, standingScripts[i]);
        return true;
    }
    return false;
}

void ScriptedRoad::Play(const RoadStage& stage, std::optional<AimingScriptProvider::Prepared> script) {
    if (script) {
        Smeltry::XRDeviceLayer::SetProvider(
            AimingScriptProvider::Play(std::move(*script), LaterFramesOf(stage)));
    } else if (!stage.script.empty()) {
        PlayScript(stage);
    }
    if (stage.door) stage.door();
}

void ScriptedRoad::Check() {
    if (CheckStanding()) return;
    for (std::size_t i = next; i < stages.size(); ++i) {
        if (Triggered(stages[i])) {
            Begin(i);
            return;
        }
        if (!stages[i].optional) return;
    }
}

void ScriptedRoad::Begin(std::size_t index) {
    next = index + 1;
    opened.clear();
    const RoadStage& stage = stages[index];
    Smeltry::Debug::Log("The scripted player begins " + stage.name);
    std::optional<AimingScriptProvider::Prepared> script = std::move(prepared[index]);
    prepared[index].reset();
    Play(stage, std::move(script));
}

namespace {

// The longest a stage of the road may wait for its trigger: the tutorial, the longest stretch
// between two, takes about a minute.
constexpr int kRoadStageFrames = 72 * 120;

}  // namespace

int RunScriptedRoad(RunOptions options) {
    if (!BeginRun(options)) return 1;
    std::optional<FrameStats> stats;
    if (options.stats) stats.emplace();
    Gameplay::ScriptedMissionPlayer player;
    std::string givenUp;
    int ran = 0;
    try {
        ScriptedRoad road(DefaultRoad());
        int waited = 0;
        while (!Smeltry::Application::IsQuitRequested() && (!options.frames || ran < *options.frames)) {
            if (stats) stats->BeginFrame();
            Smeltry::Application::Step();
            if (stats) stats->EndFrame();
            ++ran;
            player.Tick();
            const RoadStage* before = road.IsTravelled() ? nullptr : &road.Waiting();
            road.Check();
            const RoadStage* after = road.IsTravelled() ? nullptr : &road.Waiting();
            if (before != after) {
                waited = 0;
            } else if (++waited >= kRoadStageFrames) {
                // The last stage ends with the game's quit: a quit that never comes is a missed stage
                // too, not a run that goes on for ever.
                givenUp =
                    (road.IsTravelled() ? "the game did not quit in " : "its trigger did not come in ") +
                    std::to_string(kRoadStageFrames / 72) + " s";
                break;
            }
        }
        if (givenUp.empty() && Smeltry::Application::IsQuitRequested()) {
            if (road.IsTravelled()) {
                Smeltry::Debug::Log("The scripted player travelled its road");
            } else {
                givenUp = "the game quit";
            }
        } else if (givenUp.empty()) {
            givenUp = "its " + std::to_string(ran) + " frames ran out";
        }
        if (!givenUp.empty())
            Smeltry::Debug::LogError("The scripted player missed " + road.Waiting().name + ": " + givenUp);
        Smeltry::Debug::Log("Ran " + std::to_string(ran) + " frames");
    } catch (const std::exception& e) {
        Smeltry::Debug::LogException(e);
        EndRun();
        return 1;
    }
    return EndScriptedRun(options, stats, !givenUp.empty());
}

std::vector<RoadStage> CalibrationQuestionStages() {
    const auto question = [](const char* name, const char* panel, const char* script, bool optional) {
        RoadStage made;
        made.name = name;
        made.trigger = RoadStage::Trigger::ObjectShown;
        made.target = std::string("Calibration/") + panel;
        made.script = script;
        made.optional = optional;
        return made;
    };
    std::vector<RoadStage> road;
    // A returning player is asked only whether they sit or stand.
    road.push_back(question("the leading hand's question", "PrimaryHandQuestion",
                            "Input/Scripts/RoadPrimaryHand.json", true));
    road.push_back(
        question("the skin tone's question", "SkinToneQuestion", "Input/Scripts/RoadSkinTone.json", true));
    road.push_back(question("the sitting or standing question", "SittingOrStandingQuestion",
                            "Input/Scripts/RoadSittingOrStanding.json", false));
    road.push_back(
        question("the subtitles' question", "SubtitlesQuestion", "Input/Scripts/RoadSubtitles.json", true));
    return road;
}

std::vector<RoadStage> DefaultRoad() {
    using Trigger = RoadStage::Trigger;
    const auto stage = [](const char* name, Trigger trigger, std::string target, const char* script = "",
                          int origin = 1, bool optional = false) {
        RoadStage made;
        made.name = name;
        made.trigger = trigger;
        made.target = std::move(target);
        made.script = script;
        made.scriptOrigin = origin;
        made.optional = optional;
        return made;
    };
    // The landing page's questions come first.
    std::vector<RoadStage> road = CalibrationQuestionStages();
    // A player who completed the tutorial goes from the questions straight to the hub.
    road.push_back(stage("the tutorial", Trigger::SceneOpened, "Game/Scenes/Tutorial/TutorialSample_Phase1",
                         "Input/Scripts/TutorialSample.json", 1, true));
    road.push_back(stage("the character introduction", Trigger::SceneOpened,
                         "Game/Scenes/Cutscenes/CharacterIntroduction", "", 1, true));
    road.push_back(stage("the hub", Trigger::SceneOpened, "Game/Scenes/Hub/Hub"));
    // The player walks to mission select and starts the Quarry from its first league: a new save finds
    // the leagues there, a player done with the onboarding the mode-select page, where story leads to
    // them.
    road.push_back(stage("mission select", Trigger::ObjectShown, "Hub",
                         "Input/Scripts/RoadMissionSelect.json", 1, true));
    road.back().ready = [] { return HubStandsReady() && !OnboardingDone(); };
    road.push_back(stage("mission select's story", Trigger::ObjectShown, "Hub",
                         "Input/Scripts/RoadMissionSelectFromModeSelect.json", 1, true));
    road.back().ready = [] { return HubStandsReady() && OnboardingDone(); };
    // A new player's walk stops at the Quarry's launch panel: its board card, the board's page and
    // back, then start.
    road.push_back(stage("the leaderboard", Trigger::ObjectShown,
                         "MissionSelect/Menu/LaunchPanel/RightArea/Start",
                         "Input/Scripts/RoadLeaderboard.json", 1, true));
    road.back().ready = [] { return !OnboardingDone(); };
    road.push_back(stage("the Quarry", Trigger::SceneOpened, "Game/Scenes/Missions/Quarry_Phase1",
                         "Input/Scripts/QuarryMission.json"));
    road.push_back(stage("the level summary's Continue", Trigger::ObjectShown,
                         "SummaryCanvas/ButtonsAndHelp/Continue", "Input/Scripts/RoadSummaryContinue.json"));
    road.push_back(stage("the hub again", Trigger::SceneOpened, "Game/Scenes/Hub/Hub"));
    // Each return's reward panels and respect board stamps are taken whenever they come, as many as
    // the run's tasks earned. Once a first return's board is closed, a look at the achievements
    // board.
    for (RoadStage& rewards : HubRewardStages()) road.push_back(std::move(rewards));
    road.push_back(stage("the characters' node", Trigger::ObjectShown, "Hub",
                         "Input/Scripts/RoadCharactersNode.json", 1, true));
    road.back().ready = [] { return RespectBoardClosed() && HubStandsReady(); };
    road.push_back(stage("the loadout", Trigger::ObjectShown, "Hub", "Input/Scripts/RoadLoadout.json"));
    // The characters' stage, when it came, still has its look to take: the walk waits until the hub
    // has stood ready for as long as that stage's script runs.
    road.back().ready = [readySince = std::make_shared<int>(-1)] {
        if (!HubStandsReady()) {
            *readySince = -1;
            return false;
        }
        if (*readySince < 0) *readySince = Smeltry::Time::frameCount();
        return Smeltry::Time::frameCount() - *readySince >= kCharactersScriptFrames;
    };
    road.push_back(stage("the way back from the loadout", Trigger::ObjectShown, "Hub"));
    // A returning player's slot already holds a perk: the way back waits until the menu has been up
    // and is down again.
    road.back().ready = [menuSeen = std::make_shared<bool>(false)] {
        if (IsObjectShown("Loadout/LoadoutMenu")) *menuSeen = true;
        return *menuSeen && LoadoutLeftWithAPerk();
    };
    // Back at mission select, past the onboarding now: its mode-select page's arcade button leads to
    // the arcade node, whose entrance takes the player into the arcade.
    road.push_back(stage("mode select's arcade button", Trigger::ObjectShown, "Hub",
                         "Input/Scripts/RoadModeSelectArcade.json"));
    road.back().ready = &HubStandsReady;
    road.push_back(stage("the arcade node's entrance", Trigger::ObjectShown, "ArcadeNode/ArcadeCanvas/Enter",
                         "Input/Scripts/RoadArcadeEntrance.json"));
    road.back().ready = &ArcadeEntranceShown;
    road.push_back(
        stage("the arcade landing page", Trigger::SceneOpened, "Game/Scenes/Arcade/ArcadeLandingPage"));
    road.push_back(stage("the arcade cabinet's select", Trigger::ObjectShown, "ArcadeMachine",
                         "Input/Scripts/RoadArcadeCabinet.json"));
    road.back().ready = [] {
        const auto* page = Smeltry::FindObjectOfType<Arcade::ArcadeLandingPageEntryPoint>();
        return page != nullptr && page->IsReceivingInput();
    };
    // The tutorial question is answered yes: the arcade's short tutorial level comes first, and its
    // end starts the first level.
    road.push_back(stage("the arcade's tutorial question", Trigger::ObjectShown,
                         "Calibration/TutorialQuestion", "Input/Scripts/RoadArcadeTutorialQuestion.json"));
    road.push_back(stage("the arcade's tutorial", Trigger::SceneOpened,
                         "Game/Scenes/Arcade/ArcadeTutorial_Phase1", "Input/Scripts/ArcadeTutorial.json"));
    road.push_back(stage("the arcade's first level", Trigger::SceneOpened,
                         "Game/Scenes/Arcade/ArcadeQuarry_Phase1", "Input/Scripts/ArcadeQuarry.json"));
    // Between levels the hand's pointer speeds the summary up and presses its Continue, then picks
    // the shop's offers and presses the shop's Continue.
    const auto betweenLevels = [&stage, &road](const char* summary, const char* shop,
                                               const char* shopContinue, const char* choices) {
        road.push_back(stage(summary, Trigger::ObjectShown, "ArcadeLevelSummaryCanvas/Continue",
                             "Input/Scripts/RoadArcadeSummaryContinue.json"));
        road.back().ready = &ArcadeSummaryRevealing;
        road.push_back(stage(shop, Trigger::ObjectShown, "ArcadeShopCanvas/Continue", choices));
        road.back().ready = [] { return ArcadeShopOpen() != nullptr; };
        road.push_back(stage(shopContinue, Trigger::ObjectShown, "ArcadeShopCanvas/Continue",
                             "Input/Scripts/RoadArcadeShopContinue.json"));
        road.back().ready = &ArcadeShopContinueReady;
    };
    betweenLevels("the first between-levels summary's Continue", "the first shop's level and upgrade",
                  "the first shop's Continue", "Input/Scripts/RoadArcadeShopFirstChoice.json");
    road.push_back(stage("the arcade's second level", Trigger::SceneOpened,
                         "Game/Scenes/Arcade/ArcadeQuarry_Phase1", "Input/Scripts/ArcadeQuarry.json"));
    betweenLevels("the second between-levels summary's Continue", "the second shop's level",
                  "the second shop's Continue", "Input/Scripts/RoadArcadeShopSecondChoice.json");
    road.push_back(stage("the arcade's third level", Trigger::SceneOpened,
                         "Game/Scenes/Arcade/ArcadeQuarry_Phase1", "Input/Scripts/RoadPauseOpen.json"));
    road.push_back(stage("the pause menu's Exit to hub", Trigger::ObjectShown, "PauseMenu/Holder/Panel",
                         "Input/Scripts/RoadPauseExitToHub.json"));
    road.back().ready = &PauseMenuSettled;
    road.push_back(stage("the hub after the arcade", Trigger::SceneOpened, "Game/Scenes/Hub/Hub"));
    // Past the onboarding the entrance unlocked the invitational: the player walks to mission select,
    // takes the second league's page and its tile, fights through to Dravik and, on a first win,
    // watches the cutscene that takes the player home.
    road.push_back(stage("the invitational's tile", Trigger::ObjectShown, "Hub",
                         "Input/Scripts/RoadInvitationalSelect.json"));
    road.back().ready = &HubStandsReady;
    road.push_back(stage("the invitational", Trigger::SceneOpened, "Game/Scenes/Missions/Invitational_Phase1",
                         "Input/Scripts/InvitationalMission.json"));
    // A win after the first one ends at the summary instead of the cutscene.
    road.push_back(stage("the invitational summary's Continue", Trigger::ObjectShown,
                         "SummaryCanvas/ButtonsAndHelp/Continue", "Input/Scripts/RoadSummaryContinue.json", 1,
                         true));
    road.push_back(stage("the hub after the invitational", Trigger::SceneOpened, "Game/Scenes/Hub/Hub"));
    // The Quarry's time trial opened the range: the player looks at its node, moves there and
    // presses the entry panel's button.
    road.push_back(stage("the range node", Trigger::ObjectShown, "Hub", "Input/Scripts/RoadRangeNode.json"));
    road.back().ready = &HubStandsReady;
    road.push_back(stage("the range", Trigger::SceneOpened, "Game/Scenes/Range/Range"));
    // The left hand points and presses in the range's menus, so the right hand's gun stays aimed
    // down the course.
    road.push_back(stage("the range's course types", Trigger::ObjectShown, "RangeMenu/Types/SpeedType",
                         "Input/Scripts/RoadRangeCourseTypes.json"));
    road.back().ready = [] { return RangeDoor::MenuSettledAt(1); };
    road.push_back(stage("the speed course", Trigger::ObjectShown, "RangeMenu/SpeedCourses/Training",
                         "Input/Scripts/RoadRangeSpeedCourseTile.json"));
    road.back().ready = [] { return RangeDoor::MenuSettledAt(2); };
    road.push_back(stage("the course's start", Trigger::ObjectShown, "RangeMenu/Launch/Start",
                         "Input/Scripts/RoadRangeSpeedCourse.json"));
    road.back().ready = [] { return RangeDoor::MenuSettledAt(3); };
    road.push_back(stage("the range summary's other course", Trigger::ObjectShown,
                         "SummaryCanvas/ButtonsAndHelp/Reselect",
                         "Input/Scripts/RoadRangeSummaryReselect.json"));
    road.back().ready = &RangeDoor::SummaryOffersItsButtons;
    // Each course the one before it unlocked, each with the gun its own loadout hands the player:
    // the speed course's submachine gun, the accuracy course's rifle with its laser sight, the
    // quickdraw course's revolver drawn from the belt.
    const auto rangeCourse = [&stage, &road](const char* typeStage, const char* type, const char* typeScript,
                                             const char* tileStage, const char* tile, const char* tileScript,
                                             const char* startStage, const char* startScript,
                                             const char* summaryStage) {
        road.push_back(stage(typeStage, Trigger::ObjectShown, type, typeScript));
        road.back().ready = [] { return RangeDoor::MenuSettledAt(1); };
        road.push_back(stage(tileStage, Trigger::ObjectShown, tile, tileScript));
        road.back().ready = [] { return RangeDoor::MenuSettledAt(2); };
        road.push_back(stage(startStage, Trigger::ObjectShown, "RangeMenu/Launch/Start", startScript));
        road.back().ready = [] { return RangeDoor::MenuSettledAt(3); };
        road.push_back(stage(summaryStage, Trigger::ObjectShown, "SummaryCanvas/ButtonsAndHelp/Reselect",
                             "Input/Scripts/RoadRangeSummaryReselect.json"));
        road.back().ready = &RangeDoor::SummaryOffersItsButtons;
    };
    rangeCourse("the range's speed courses again", "RangeMenu/Types/SpeedType",
                "Input/Scripts/RoadRangeCourseTypes.json", "the speed course's tile",
                "RangeMenu/SpeedCourses/Speed", "Input/Scripts/RoadRangeSpeedTile.json",
                "the speed course's start", "Input/Scripts/RoadRangeSpeedCourseThrow.json",
                "the speed course's summary");
    rangeCourse("the range's accuracy courses", "RangeMenu/Types/AccuracyType",
                "Input/Scripts/RoadRangeAccuracyType.json", "the accuracy course's tile",
                "RangeMenu/AccuracyCourses/Accuracy", "Input/Scripts/RoadRangeAccuracyTile.json",
                "the accuracy course's start", "Input/Scripts/RoadRangeAccuracyCourse.json",
                "the accuracy course's summary");
    rangeCourse("the range's quickdraw courses", "RangeMenu/Types/QuickdrawType",
                "Input/Scripts/RoadRangeQuickdrawType.json", "the quickdraw course's tile",
                "RangeMenu/QuickdrawCourses/Quickdraw", "Input/Scripts/RoadRangeQuickdrawTile.json",
                "the quickdraw course's start", "Input/Scripts/RoadRangeQuickdrawCourse.json",
                "the quickdraw course's summary");
    road.push_back(stage("the range menu's Home", Trigger::ObjectShown, "RangeMenu/BackButton",
                         "Input/Scripts/RoadRangeMenuHome.json"));
    road.back().ready = [] { return RangeDoor::MenuSettledAt(1); };
    road.push_back(stage("the hub after the range", Trigger::SceneOpened, "Game/Scenes/Hub/Hub"));
    road.push_back(
        stage("the pause menu's Quit", Trigger::ObjectShown, "Hub", "Input/Scripts/RoadPauseQuit.json"));
    road.back().ready = &HubStandsReady;
    return road;
}

}  // namespace Grimhollow::App
