#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/headless_runner.h"
#include "app/scripted_mission_player.h"
#include "app/scripted_player.h"
#include "combat/damage/zombie_damage_info.h"
#include "combat/enemies/zombie_health.h"
#include "combat/enemies/zombie_rig.h"
#include "combat/guns/gun.h"
#include "combat/guns/gun_recoil.h"
#include "combat/guns/magazine.h"
#include "combat/targets/collider_material_provider.h"
#include "combat/weapons/ammo.h"
#include "combat/weapons/ammo_indicator.h"
#include "combat/weapons/bullet.h"
#include "combat/weapons/cartridge.h"
#include "combat/weapons/impact_feedback_service.h"
#include "combat/weapons/weapon_sounds.h"
#include "core/config/button_prompts.h"
#include "core/config/content_library.h"
#include "core/loading/scene_loader.h"
#include "core/platform/controller_type.h"
#include "core/startup/core_scene.h"
#include "engine/app/application.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"
#include "engine/ui/text.h"
#include "foundation/di/dependency_container.h"
#include "ingame_ui/hud/mission_start_gui.h"
#include "mission/flow/combat_service.h"
#include "mission/level/sequential_level_controller.h"
#include "mission/navigation/nav_node.h"
#include "mission/navigation/player_movement_service.h"
#include "mission/player/abstract_player_gun_behaviour.h"
#include "mission/player/gameplay_player_rig.h"
#include "mission/session/game_session.h"

// The Quarry's fight as the bundled content plays it: the runner's scripted player takes the
// mission from the landing page to its summary while these tests watch the guns, the impacts, the
// start panel and what the mission's record asks for.
namespace Grimhollow::QuarryFightScenario {
namespace {

namespace fs = std::filesystem;
namespace Weapons = Gameplay::Weapons;

constexpr const char* kQuarry = "Game/Configs/Missions/Quarry.asset.json";
constexpr const char* kQuarryEntrance = "quarry-entrance-5b1e";
constexpr const char* kQuarryCrossroads = "quarry-crossroads-8c42";
constexpr const char* kHeadshotTask = "4c9e1f7a-2d3b-4a8e-b6c5-9f0a1e2d3c4b";
constexpr int kFrameRate = 72;
// A mission run begins with the landing page's logos and questions, about 13 s before the mission,
// and the Quarry with its later stretches takes about 40 s more.
constexpr int kRunFrames = kFrameRate * 100;
// The top of the quarry's floors.
constexpr float kFloorHeight = 0.0f;

Gameplay::GameSession* QuarrySession() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    return controller != nullptr ? controller->Session() : nullptr;
}

template <class T>
T* QuarryService() {
    Gameplay::GameSession* session = QuarrySession();
    return session != nullptr ? session->DependencyContainer().GetDependency<T>() : nullptr;
}

Gameplay::AbstractPlayerGunBehaviour* QuarryGuns() {
    const auto* controller = Smeltry::FindObjectOfType<Gameplay::SequentialLevelController>();
    const auto* rig = controller != nullptr ? controller->PlayerRig() : nullptr;
    return rig != nullptr ? rig->GunBehaviour() : nullptr;
}

// Something thrown out of a gun lies on a floor once it has come down to it and stopped falling.
bool LiesOnTheFloor(const Smeltry::Rigidbody& body) {
    const float height = body.GetTransform()->Position().y;
    return height > kFloorHeight - 0.05f && height < kFloorHeight + 0.15f &&
           std::abs(body.velocity().y) < 0.5f;
}

int ShownDecals() {
    int shown = 0;
    for (const auto* renderer : Smeltry::FindObjectsOfType<Smeltry::Renderer>(true))
        shown += renderer->GetTrellin()->Name() == "BulletHoleDecal" && renderer->Enabled() ? 1 : 0;
    return shown;
}

int PlayingParticles(const std::string& name) {
    int playing = 0;
    for (const auto* system : Smeltry::FindObjectsOfType<Smeltry::ParticleSystem>(true))
        playing += system->GetTrellin()->Name() == name && system->isPlaying() ? 1 : 0;
    return playing;
}

class QuarryFight : public ::testing::Test {
  protected:
    void SetUp() override {
        data = fs::temp_directory_path() /
               ("grimhollow_quarry_fight_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(data);
    }
    void TearDown() override { fs::remove_all(data); }

    // Plays the Quarry with the runner's own scripted player; `atNode` runs on the first frame the
    // player stands on each node, `eachFrame` on every frame. Returns whether the summary was reached.
    bool Play(const std::function<void(const std::string&)>& atNode, const std::function<void()>& eachFrame) {
        RunOptions options;
        options.dataPath = data.string();
        options.mission = kQuarry;
        options.inputScript =
            (fs::path(GRIMHOLLOW_SOURCE_DIR) / "content/Input/Scripts/QuarryMission.json").string();
        App::UseRunnerInputScript(options);
        EXPECT_TRUE(BeginRun(options));
        Gameplay::ScriptedMissionPlayer player;
        std::string standingOn;
        bool summary = false;
        for (frame = 0; frame < kRunFrames && !summary; ++frame) {
            Smeltry::Application::Step();
            if (auto* movement = QuarryService<Gameplay::PlayerMovementService>()) {
                const Gameplay::NavNodes::NavNode* node = movement->CurrentNode();
                if (node != nullptr && !movement->IsMoving() && node->Guid() != standingOn) {
                    standingOn = node->Guid();
                    if (atNode) atNode(standingOn);
                }
            }
            player.Tick();
            if (eachFrame) eachFrame();
            summary = Smeltry::SceneManager::GetSceneByPath("Game/Scenes/Hub/LevelSummary").IsValid() &&
                      !Core::Loading::SceneLoader::IsChangingScene();
        }
        exitCode = EndRun();
        return summary;
    }

    fs::path data;
    int frame = 0;
    int exitCode = -1;
    Smeltry::Testing::LogCapture log;
};

class GunTest : public QuarryFight {};
class BulletImpactServiceTest : public QuarryFight {};
class MissionStartGuiTest : public QuarryFight {};
class MissionConfigTest : public QuarryFight {};

// The B250's first shot kicks its model back and up, and the kick has settled before a shot the
// player fires half a second or more after the one before it (at the gun's full cadence the kicks
// build on each other); the spent case leaves the gun as a body of its own and comes to rest on the
// floor. The counters' reload prompt has its two frames for either hand. At the entrance the auto
// reload's eject drops the B250's magazine to the floor while a fresh one is seated, and the
// DoubleMad's lesson throws its two shells out, which land too.
TEST_F(GunTest, InTheQuarryAShotKicksTheGunThrowsItsCaseAndAReloadDropsTheMagazine) {
    Smeltry::Ref<Weapons::GunRecoil> recoil;
    bool carriesRecoil = false;
    Smeltry::Ref<Weapons::Gun> pistol;
    std::vector<Smeltry::Subscription> heard;
    int firstShot = -1;
    int lastShot = -1;
    int restedShot = -1;
    float kickedBack = 0.0f;
    float kickedUp = 0.0f;
    float kickAfterShot = 0.0f;
    float restBeforeRestedShot = -1.0f;
    float kickBeforeRestedShot = -1.0f;
    float kickLastFrame = -1.0f;
    float restLastFrame = -1.0f;
    Smeltry::Ref<Weapons::Ammo> firstCase;
    bool caseThrown = false;
    int caseThrownAfter = -1;
    bool caseMovingAtShot = false;
    bool caseLanded = false;
    float caseHeightAtShot = 0.0f;
    bool reloaded = false;
    std::vector<std::string> promptFrames;
    int reloadAsked = -1;
    std::vector<Smeltry::Ref<Weapons::Magazine>> magazinesInGun;
    bool magazineLanded = false;
    bool magazineLeftTheGun = false;
    bool secondaryHeard = false;
    int shellsThrown = -1;
    int shellsLanded = 0;

    const auto inGun = [] {
        std::vector<Smeltry::Ref<Weapons::Magazine>> seated;
        for (auto* magazine : Smeltry::FindObjectsOfType<Weapons::Magazine>(true)) {
            if (magazine->IsInGun() && magazine->GetTrellin()->Name().rfind("B250_Magazine", 0) == 0)
                seated.emplace_back(magazine);
        }
        return seated;
    };

    const bool summary = Play(
        [&](const std::string& node) {
            if (node != kQuarryEntrance || reloadAsked >= 0) return;
            magazinesInGun = inGun();
            // The frames the guns' counters blink for a reload, as they look them up for a hand of a
            // controller the platform has not named (the headless one).
            Config::ContentLibrary* library = Core::CoreScene::ContentLibrary();
            ASSERT_NE(library, nullptr);
            for (const auto hand : {Platform::HandType::Left, Platform::HandType::Right}) {
                for (const auto frameType :
                     {Config::ButtonPromptType::ReloadFrame1, Config::ButtonPromptType::ReloadFrame2})
                    promptFrames.push_back(
                        Config::ButtonPrompts::GetSpriteForHand(
                            library->IconLibrary(), Platform::ControllerType::Unknown, frameType, hand)
                            .Name());
            }
            auto* guns = QuarryGuns();
            ASSERT_NE(guns, nullptr);
            ASSERT_NE(guns->PrimaryGun(), nullptr);
            reloadAsked = frame;
            guns->PrimaryGun()->ForceReload([&reloaded] { reloaded = true; });
        },
        [&] {
            auto* guns = QuarryGuns();
            if (guns == nullptr || guns->PrimaryGun() == nullptr) return;
            if (pistol.Get() == nullptr) {
                pistol = guns->PrimaryGun();
                recoil = pistol->GetTrellin()->GetComponent<Weapons::GunRecoil>();
                carriesRecoil = recoil.Get() != nullptr;
                heard.push_back(pistol->OnAmmoFired.Add([&](Weapons::Ammo* ammo) {
                    if (firstShot < 0) {
                        firstShot = frame;
                        firstCase = ammo;
                    } else if (restedShot < 0 && frame - lastShot >= kFrameRate / 2) {
                        restedShot = frame;
                        kickBeforeRestedShot = kickLastFrame;
                        restBeforeRestedShot = restLastFrame;
                    }
                    lastShot = frame;
                }));
            }
            const Weapons::GunRecoil* kick = recoil.Get();
            const Smeltry::Transform* model = kick != nullptr ? kick->recoilParent.Get() : nullptr;
            if (model != nullptr) {
                kickLastFrame = kick->Recoil();
                restLastFrame = glm::length(model->LocalPosition());
            }
            if (model != nullptr && firstShot >= 0 && frame > firstShot && frame <= firstShot + 3 &&
                lastShot == firstShot) {
                kickedBack = std::min(kickedBack, model->LocalPosition().z);
                float pitch = Smeltry::Quaternion::EulerAngles(model->LocalRotation()).x;
                if (pitch > 180.0f) pitch -= 360.0f;
                kickedUp = std::min(kickedUp, pitch);
                kickAfterShot = std::max(kickAfterShot, kick->Recoil());
            }
            if (const Weapons::Ammo* round = firstCase.Get()) {
                const Smeltry::Rigidbody* body = round->caseRigidbody.Get();
                // The slide throws it out a moment after the shot.
                if (body != nullptr && !caseThrown && body->GetTransform()->Parent() == nullptr &&
                    !body->isKinematic()) {
                    caseThrown = true;
                    caseThrownAfter = frame - firstShot;
                    caseMovingAtShot = glm::length(body->velocity()) > 0.1f;
                    caseHeightAtShot = body->GetTransform()->Position().y;
                }
                if (body != nullptr && frame > firstShot + kFrameRate / 2 &&
                    frame < firstShot + kFrameRate * 5)
                    caseLanded |= LiesOnTheFloor(*body);
            }
            if (reloadAsked >= 0 && frame > reloadAsked + kFrameRate / 2 &&
                frame < reloadAsked + kFrameRate * 5) {
                for (const auto& seated : magazinesInGun) {
                    const Weapons::Magazine* magazine = seated.Get();
                    if (magazine == nullptr || magazine->IsInGun()) continue;
                    magazineLeftTheGun = true;
                    const Smeltry::Rigidbody* body = magazine->rigidbody.Get();
                    magazineLanded |= body != nullptr && !body->isKinematic() &&
                                      body->GetTransform()->Parent() == nullptr && LiesOnTheFloor(*body);
                }
            }
            if (!secondaryHeard && guns->SecondaryGun() != nullptr) {
                secondaryHeard = true;
                heard.push_back(guns->SecondaryGun()->OnEject.Add([&] {
                    if (shellsThrown < 0) shellsThrown = frame;
                }));
            }
            if (shellsThrown >= 0 && frame > shellsThrown + kFrameRate / 2 &&
                frame < shellsThrown + kFrameRate * 5) {
                int lying = 0;
                for (auto* ammo : Smeltry::FindObjectsOfType<Weapons::Ammo>(true)) {
                    const Smeltry::Rigidbody* body = ammo->caseRigidbody.Get();
                    if (ammo->GetTrellin()->Name().rfind("Shell-", 0) == 0 && body != nullptr &&
                        !body->isKinematic() && LiesOnTheFloor(*body))
                        ++lying;
                }
                shellsLanded = std::max(shellsLanded, lying);
            }
        });
    heard.clear();
    ASSERT_TRUE(summary) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    ASSERT_GE(firstShot, 0) << "the B250 fired";
    ASSERT_TRUE(carriesRecoil) << "the B250 carries its recoil";
    EXPECT_LT(kickedBack, -0.001f) << "the model went back";
    EXPECT_LT(kickedUp, -1.0f) << "and its muzzle up";
    EXPECT_GT(kickAfterShot, 0.1f);
    ASSERT_GE(restedShot, 0) << "the B250 fired again after a pause";
    EXPECT_EQ(kickBeforeRestedShot, 0.0f) << "the kick had worn off";
    EXPECT_EQ(restBeforeRestedShot, 0.0f) << "and the model was back at rest";

    EXPECT_TRUE(caseThrown) << "the spent case flew as a body of its own";
    EXPECT_LT(caseThrownAfter, kFrameRate / 4) << "as the slide came back";
    EXPECT_TRUE(caseMovingAtShot);
    EXPECT_GT(caseHeightAtShot, 0.5f);
    EXPECT_TRUE(caseLanded) << "and came to rest on the floor";

    ASSERT_GE(reloadAsked, 0);
    EXPECT_EQ(promptFrames, (std::vector<std::string>{"prompt_touch_x_up", "prompt_touch_x_down",
                                                      "prompt_touch_a_up", "prompt_touch_a_down"}))
        << "the reload prompt blinks the eject button's two frames of either hand";
    EXPECT_EQ(magazinesInGun.size(), 1u) << "one magazine sat in the B250";
    EXPECT_TRUE(reloaded) << "a fresh magazine was seated";
    EXPECT_TRUE(magazineLeftTheGun);
    EXPECT_TRUE(magazineLanded) << "the ejected magazine fell to the floor";
    ASSERT_GE(shellsThrown, 0) << "the lesson broke the DoubleMad open";
    EXPECT_EQ(shellsLanded, 2) << "its two shells landed on the floor";
}

// A shot the B250 sends straight down at the crossroads (the first round it has chambered once the
// player stands there) strikes the quarry's floor, a dirt surface: the bullet plays the dirt entry's
// particle, leaves its decal and sounds the dirt switch. A round that strikes a zombie stops in its
// body and takes no surface entry: what it asks for is the gun's blood effect, which the session's
// feedback pool hands out playing.
TEST_F(BulletImpactServiceTest, AShotIntoTheQuarryFloorPlaysItsDirtEntryAndAZombieHitBleeds) {
    constexpr Smeltry::AudioId kSurfaceGroup = 1876534411u;
    constexpr Smeltry::AudioId kDirt = 3468910412u;
    bool atCrossroads = false;
    bool turned = false;
    Smeltry::Ref<Weapons::Cartridge> turnedRound;
    std::vector<Smeltry::Subscription> heard;
    std::vector<Smeltry::Ref<Gameplay::Enemies::ZombieHealth>> watched;
    int downShot = -1;
    bool downShotWasTurned = false;
    int dirtBefore = 0;
    int decalsBefore = 0;
    int dirtParticles = 0;
    int decalsShown = 0;
    bool dirtSounded = false;
    int zombieHits = 0;
    std::string bloodAskedFor;
    bool bloodPlays = false;
    bool zombieHitOnASurface = false;

    // The round in the chamber, whose bullet is turned to the ground: the marksman aims the gun, not
    // the bullet. The player fires as the gun becomes ready, so the slide may still be cycling when
    // the player arrives; the round it chambers next is the one turned.
    const auto turnChamberedRound = [&] {
        auto* guns = QuarryGuns();
        Weapons::Gun* pistol = guns != nullptr ? guns->PrimaryGun() : nullptr;
        const Smeltry::Transform* muzzle =
            pistol != nullptr ? pistol->GetTransform()->Find("Grip/Muzzle") : nullptr;
        if (muzzle == nullptr) return;
        for (auto* round : muzzle->GetTrellin()->GetComponentsInChildren<Weapons::Cartridge>()) {
            if (!round->IsLoaded() || round->bullet.Get() == nullptr) continue;
            turned = true;
            turnedRound = round;
            round->bullet->GetTransform()->SetRotation(
                Smeltry::Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}));
        }
        if (!turned) return;
        heard.push_back(pistol->OnAmmoFired.Add([&](Weapons::Ammo* ammo) {
            if (downShot >= 0) return;
            downShot = frame;
            downShotWasTurned = ammo != nullptr && ammo == turnedRound.Get();
            dirtBefore = PlayingParticles("DirtImpact");
            decalsBefore = ShownDecals();
        }));
    };

    const bool summary = Play(
        [&](const std::string& node) { atCrossroads |= node == kQuarryCrossroads; },
        [&] {
            if (atCrossroads && !turned) turnChamberedRound();
            if (auto* combat = QuarryService<Gameplay::CombatService>()) {
                for (const auto& zombie : combat->EnemiesInCombat()) {
                    auto* health =
                        zombie->GetTrellin()->GetComponentInChildren<Gameplay::Enemies::ZombieHealth>(true);
                    if (health == nullptr ||
                        std::any_of(watched.begin(), watched.end(),
                                    [health](const auto& w) { return w.Get() == health; }))
                        continue;
                    watched.emplace_back(health);
                    heard.push_back(
                        health->OnDamaged.Add(health, [&](const Gameplay::Damage::ZombieDamageInfo& info) {
                            if (info.Bullet == nullptr) return;
                            ++zombieHits;
                            zombieHitOnASurface |=
                                info.Hit.collider() != nullptr &&
                                info.Hit.collider()->GetComponent<Gameplay::ColliderMaterialProvider>() !=
                                    nullptr;
                            if (!bloodAskedFor.empty()) return;
                            Smeltry::Trellin* effect = info.Bullet->BloodHitEffect();
                            bloodAskedFor = effect != nullptr ? effect->Name() : "nothing";
                            auto* feedback = QuarryService<Weapons::ImpactFeedbackService>();
                            Smeltry::Trellin* blood =
                                feedback != nullptr ? feedback->RequestImpact(effect) : nullptr;
                            const auto* particles =
                                blood != nullptr ? blood->GetComponent<Smeltry::ParticleSystem>() : nullptr;
                            bloodPlays = blood != nullptr && blood->ActiveInHierarchy() &&
                                         particles != nullptr && particles->isPlaying();
                        }));
                }
            }
            if (downShot < 0 || frame > downShot + 6 || dirtParticles > 0) return;
            dirtParticles = PlayingParticles("DirtImpact") - dirtBefore;
            decalsShown = ShownDecals() - decalsBefore;
            bool switched = false;
            for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::SwitchSet))
                switched |= entry.frame >= downShot && entry.id == kSurfaceGroup && entry.value == kDirt;
            bool posted = false;
            for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted))
                posted |= entry.frame >= downShot && entry.id == Weapons::WeaponSounds::PLAY_IMPACT_BULLET;
            dirtSounded = switched && posted;
        });
    heard.clear();
    ASSERT_TRUE(summary) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    ASSERT_TRUE(turned) << "a round was chambered at the crossroads";
    ASSERT_GE(downShot, 0) << "the B250 fired at the crossroads";
    EXPECT_TRUE(downShotWasTurned) << "the round turned down was the next to leave";
    EXPECT_EQ(dirtParticles, 1) << "the floor's dirt entry played its particle";
    EXPECT_EQ(decalsShown, 1) << "and left one decal";
    EXPECT_TRUE(dirtSounded) << "with the dirt switch set before the impact sound";
    EXPECT_GT(zombieHits, 0);
    EXPECT_FALSE(zombieHitOnASurface) << "a zombie's body is no surface";
    EXPECT_EQ(bloodAskedFor, "BloodHit");
    EXPECT_TRUE(bloodPlays) << "the feedback pool's blood plays where it is asked for";
}

// The Quarry's start panel stands at the crossroads, the first node the player looks at: hidden
// until the crossroads has the gaze, then showing its get-ready line with the mission's target time,
// and gone once the player has arrived there. The player moves on as soon as the way has the gaze,
// faster than the panel fades in, so here it reads the panel first: the crossroads takes no button
// press for its first second in the gaze.
TEST_F(MissionStartGuiTest, TheQuarrysPanelShowsWhileTheCrossroadsHasTheGazeAndGoesOnArrival) {
    Smeltry::Ref<Gameplay::UI::MissionStartGui> panel;
    Smeltry::Ref<Smeltry::Text> getReady;
    Smeltry::Ref<Smeltry::Text> label;
    Smeltry::Ref<Smeltry::Text> value;
    std::vector<Smeltry::Subscription> heard;
    Smeltry::Ref<Gameplay::NavNodes::NavNode> crossroads;
    int focused = -1;
    float alphaBeforeFocus = -1.0f;
    float alphaWhileFocused = 0.0f;
    std::string labelShown;
    std::string valueShown;
    bool goneOnArrival = false;

    const bool summary = Play(
        [&](const std::string& node) {
            if (node == kQuarryEntrance && panel.Get() == nullptr) {
                panel = Smeltry::FindObjectOfType<Gameplay::UI::MissionStartGui>();
                ASSERT_NE(panel.Get(), nullptr) << "the Quarry has a start panel";
                for (auto* text : panel->GetTrellin()->GetComponentsInChildren<Smeltry::Text>(true)) {
                    const std::string& name = text->GetTrellin()->Name();
                    if (name == "GetReady") getReady = text;
                    if (name == "Label") label = text;
                    if (name == "Value") value = text;
                }
                ASSERT_NE(getReady.Get(), nullptr);
                for (auto* node : Smeltry::FindObjectsOfType<Gameplay::NavNodes::NavNode>()) {
                    if (node->Guid() != kQuarryCrossroads) continue;
                    crossroads = node;
                    heard.push_back(node->OnReceivedFocus.Add([&] {
                        if (focused >= 0) return;
                        focused = frame;
                        crossroads->SetInteractableState(false);
                    }));
                }
            }
            if (node == kQuarryCrossroads)
                goneOnArrival = panel.Get() != nullptr && !panel->GetTrellin()->ActiveSelf();
        },
        [&] {
            if (focused >= 0 && frame == focused + kFrameRate && crossroads.Get() != nullptr)
                crossroads->SetInteractableState(true);
            const Smeltry::Text* text = getReady.Get();
            if (text == nullptr) return;
            if (focused < 0) {
                alphaBeforeFocus = std::max(alphaBeforeFocus, text->color().a);
                return;
            }
            if (!panel->GetTrellin()->ActiveInHierarchy()) return;
            alphaWhileFocused = std::max(alphaWhileFocused, text->color().a);
            if (label.Get() != nullptr) labelShown = label->text();
            if (value.Get() != nullptr) valueShown = value->text();
        });
    heard.clear();
    ASSERT_TRUE(summary) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    EXPECT_EQ(alphaBeforeFocus, 0.0f) << "hidden while the player stands at the entrance";
    ASSERT_GE(focused, 0) << "the crossroads had the gaze";
    EXPECT_GT(alphaWhileFocused, 0.5f) << "the panel faded in";
    EXPECT_EQ(labelShown, "Target Time:");
    EXPECT_EQ(valueShown, "04:00.000") << "the time trial's limit";
    EXPECT_TRUE(goneOnArrival);
}

// What the Quarry's record asks for around its fight: its sound banks loaded, its level and first
// node music states set, the run's time posted to its board, and its headshot task landed by the
// demo's two head kills beside the time trial.
TEST_F(MissionConfigTest, TheQuarryLoadsItsBanksSetsItsMusicPostsItsBoardAndLandsItsHeadshotTask) {
    constexpr Smeltry::AudioId kMusic = 2713056370u;
    constexpr Smeltry::AudioId kQuarryMusic = 1436713942u;
    constexpr Smeltry::AudioId kStartMusic = 3972015523u;
    std::vector<std::string> banks;
    std::vector<Smeltry::AudioId> music;
    bool read = false;
    const bool summary = Play({}, [&] {
        if (read || !Gameplay::ScriptedMissionPlayer::IsSummaryReached()) return;
        read = true;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::BankLoaded))
            banks.push_back(entry.bank);
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::StateSet))
            if (entry.id == kMusic) music.push_back(entry.value);
    });
    ASSERT_TRUE(summary) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    for (const std::string& warning : log.Warnings())
        EXPECT_EQ(warning.find(std::to_string(kMusic)), std::string::npos)
            << "the music states are in its bank: " << warning;
    EXPECT_NE(std::find(banks.begin(), banks.end(), "Audio/Quarry.json"), banks.end())
        << ::testing::PrintToString(banks);
    EXPECT_EQ(music, (std::vector<Smeltry::AudioId>{kQuarryMusic, kStartMusic}));

    std::string online;
    std::string save;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        if (entry.path().filename() == "online_state.json") online = Smeltry::Testing::ReadFile(entry.path());
        if (entry.path().filename() == "save.json" && entry.path().parent_path() != data)
            save = Smeltry::Testing::ReadFile(entry.path());
    }
    EXPECT_NE(online.find("\"quarry_times\""), std::string::npos)
        << "the run's time went to the Quarry's board";
    const std::size_t completed = save.find("\"completeTasks\":[");
    ASSERT_NE(completed, std::string::npos) << save;
    EXPECT_NE(save.substr(completed, save.find(']', completed) - completed).find(kHeadshotTask),
              std::string::npos)
        << "two head kills landed the headshot task";
}

}  // namespace
}  // namespace Grimhollow::QuarryFightScenario
