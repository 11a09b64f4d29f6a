/*
 * Drives DistanceSfx through the real scheduler, injection and audio engine, then reads back the
 * audio calls the engine recorded. MakeSpot builds a configured object, Look runs enough frames
 * for it to be checked, and PostedOn lists the events posted on one object. The later tests call
 * Sfx::Run directly, with seeded rolls or fixed chances, to check the played list that objects
 * share.
 */
#include "foundation/audio/distance_sfx.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/register_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/math/random.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/content_root_fixture.h"
#include "foundation/di/dependency_container.h"
#include "foundation/register_types.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::AudioCall;
using Smeltry::AudioEngine;

// These ids match the events declared in kBank below, so a posted id can be compared directly.
constexpr std::uint32_t kEnter = 11;
constexpr std::uint32_t kExit = 12;
constexpr std::uint32_t kAmbience = 13;
constexpr std::uint32_t kOther = 14;

const char* const kBank = R"({
  "events": [{"id": 11, "name": "Play_Enter", "duration": 2}, {"id": 12, "name": "Play_Exit", "duration": 2},
             {"id": 13, "name": "Play_Ambience", "duration": 2}, {"id": 14, "name": "Play_Other", "duration": 2}],
  "stateGroups": [{"id": 100, "name": "Area", "states": [{"id": 101, "name": "Cellar"}]}],
  "switchGroups": [{"id": 200, "name": "Room", "switches": [{"id": 201, "name": "Stone"}]}]
})";

// The player as a session would hand it out.
class PlayerLocator : public Smeltry::Object, public Gameplay::IPlayerTransformAccessService {
    SMELTRY_TYPE(PlayerLocator, Smeltry::Object)

  public:
    // Returns null once the reference is cleared, which lets a test have a service without a
    // player.
    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }
    Smeltry::Ref<Smeltry::Transform> player;
};

class DistanceSfxTest : public Smeltry::Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<PlayerLocator>();
        Write("Audio/Test.json", kBank);
        ASSERT_TRUE(AudioEngine::LoadBank("Audio/Test.json"));
        // Without this component in the scene nothing would call DistributedUpdate, and Look would
        // have no effect.
        Smeltry::Trellin::Create("Systems")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        player = Smeltry::Trellin::Create("Player");
        locator = std::make_unique<PlayerLocator>();
        locator->player = player->GetTransform();
        container = std::make_unique<Sockwell::DependencyContainer>();
        container->Add(locator.get());
        // The played list is static and outlives a test, so entries from an earlier one would turn
        // first-time chances into repeat chances.
        DistanceSfx::Sfx::ClearLevelPlayedSfx();
        AudioEngine::ClearRecord();
    }
    void TearDown() override {
        // The container was given a bare pointer to the locator, so it goes first.
        container.reset();
        locator.reset();
        ContentRootFixture::TearDown();
    }

    // A sound spot set up as content would set it, before it wakes.
    DistanceSfx* MakeSpot(const glm::vec3& at, const std::function<void(DistanceSfx&)>& configure = {},
                          bool inject = true) {
        auto* host = Smeltry::Trellin::Create("Spot");
        // Inactive while being set up, because Awake squares the trigger distance as soon as the
        // object is active.
        host->SetActive(false);
        host->GetTransform()->SetPosition(at);
        auto* spot = host->AddComponent<DistanceSfx>();
        spot->enterSfx.akEvent = kEnter;
        spot->exitSfx.akEvent = kExit;
        // Runs after the default events are set, so a test can override them.
        if (configure) configure(*spot);
        if (inject) container->InjectTo(spot);
        host->SetActive(true);
        return spot;
    }

    // Long enough for every low-rank receiver to have looked once.
    void Look() { RunFrames(12); }

    static std::vector<std::uint32_t> PostedOn(const Smeltry::Object* target) {
        std::vector<std::uint32_t> ids;
        // Filters by object id, since the record holds the calls of every object in the test.
        for (const auto& e : AudioEngine::Recorded(AudioCall::Posted))
            if (e.objectId == target->GetInstanceID()) ids.push_back(e.id);
        return ids;
    }

    Smeltry::Trellin* player = nullptr;
    std::unique_ptr<PlayerLocator> locator;
    std::unique_ptr<Sockwell::DependencyContainer> container;
};

TEST_F(DistanceSfxTest, APlayerExactlyAtTheTriggerDistanceIsInside) {
    struct Case {
        float distance;
        bool inside;
    };
    // With the default distance of 15, these fall just inside, on the edge (225 <= 225) and just
    // outside.
    const Case cases[] = {{14.9f, true}, {15.0f, true}, {15.1f, false}};
    for (const Case& c : cases) {
        player->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
        DistanceSfx* spot = MakeSpot({c.distance, 0.0f, 0.0f});
        Look();
        EXPECT_EQ(spot->IsInTriggerRadius(), c.inside) << c.distance;
        EXPECT_EQ(PostedOn(spot->GetTrellin()),
                  c.inside ? std::vector<std::uint32_t>{kEnter} : std::vector<std::uint32_t>{})
            << c.distance;
        // Destroying a spot that holds the player posts its exit sound, so this comes after the
        // checks.
        Smeltry::Object::DestroyImmediate(spot->GetTrellin());
    }
}

TEST_F(DistanceSfxTest, EnteringAndLeavingRunTheirSoundsOncePerCrossing) {
    // Starts outside. The flag also starts as outside, so the first look sees no crossing and no
    // exit sound plays.
    player->GetTransform()->SetPosition({100.0f, 0.0f, 0.0f});
    DistanceSfx* spot = MakeSpot({0.0f, 0.0f, 0.0f}, [](DistanceSfx& s) {
        s.triggerDistance = 5.0f;
        s.enterSfx.useSwitch = true;
        s.enterSfx.akSwitch.wiseSwitchPair = {200, 201};
        s.enterSfx.useState = true;
        s.enterSfx.akState.wiseStatePair = {100, 101};
    });
    Look();
    EXPECT_TRUE(PostedOn(spot->GetTrellin()).empty());

    player->GetTransform()->SetPosition({3.0f, 0.0f, 4.0f});  // 5 m away
    Look();
    // The second look finds the player still inside and has to post nothing.
    Look();
    EXPECT_EQ(PostedOn(spot->GetTrellin()), std::vector<std::uint32_t>{kEnter}) << "once, not every look";
    EXPECT_EQ(AudioEngine::CurrentSwitch(200, spot->GetTrellin()), 201u);
    EXPECT_EQ(AudioEngine::CurrentState(100), 101u);

    // 9 + 16.81 = 25.81, just over the squared distance of 25.
    player->GetTransform()->SetPosition({3.0f, 0.0f, 4.1f});
    Look();
    EXPECT_EQ(PostedOn(spot->GetTrellin()), (std::vector<std::uint32_t>{kEnter, kExit}));
    EXPECT_EQ(AudioEngine::Recorded(AudioCall::SwitchSet).size(), 1u) << "the exit sound sets no switch";
}

TEST_F(DistanceSfxTest, WithoutAPlayerNothingIsPlayed) {
    player->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    // One spot gets no service at all, the other a service whose player is null. Both early
    // returns in DistributedUpdate are covered.
    DistanceSfx* unserved = MakeSpot({1.0f, 0.0f, 0.0f}, {}, false);
    locator->player = nullptr;
    DistanceSfx* served = MakeSpot({1.0f, 0.0f, 0.0f});
    Look();
    EXPECT_FALSE(unserved->IsInTriggerRadius());
    EXPECT_FALSE(served->IsInTriggerRadius());
    EXPECT_TRUE(AudioEngine::Recorded(AudioCall::Posted).empty());
}

TEST_F(DistanceSfxTest, DestroyingASpotWhileThePlayerIsInsidePlaysItsExitSound) {
    player->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    DistanceSfx* nearSpot = MakeSpot({1.0f, 0.0f, 0.0f});
    DistanceSfx* farSpot = MakeSpot({50.0f, 0.0f, 0.0f});
    // The near spot has to notice the player first, or its destruction would have no exit sound to
    // play.
    Look();
    // The ids are read while the objects still exist, for comparison after they are gone.
    const Smeltry::InstanceId nearId = nearSpot->GetTrellin()->GetInstanceID();
    const Smeltry::InstanceId farId = farSpot->GetTrellin()->GetInstanceID();
    Smeltry::Object::Destroy(nearSpot->GetTrellin());
    Smeltry::Object::Destroy(farSpot->GetTrellin());
    // Destroy is deferred, so a frame has to pass before OnDestroy runs.
    RunFrames(1);
    std::vector<std::pair<Smeltry::InstanceId, std::uint32_t>> posted;
    for (const auto& e : AudioEngine::Recorded(AudioCall::Posted)) posted.emplace_back(e.objectId, e.id);
    // The far spot was never entered, so it adds nothing: the whole record is one enter and one
    // exit, both from the near spot.
    EXPECT_EQ(posted, (std::vector<std::pair<Smeltry::InstanceId, std::uint32_t>>{{nearId, kEnter},
                                                                                  {nearId, kExit}}));
    EXPECT_NE(farId, nearId);
    Look();  // the destroyed spots have left the scheduler
    EXPECT_EQ(AudioEngine::Recorded(AudioCall::Posted).size(), 2u);
}

// The rolls a seed will give, so a case can pick the seed that makes its story happen.
std::vector<float> Rolls(std::uint32_t seed, int count) {
    // Reseeds the shared generator and uses up rolls, so a caller has to seed it again before
    // replaying them.
    Smeltry::Random::InitState(seed);
    std::vector<float> rolls;
    for (int i = 0; i < count; ++i) rolls.push_back(Smeltry::Random::value());
    return rolls;
}

TEST_F(DistanceSfxTest, AChancyEventPlaysAtMostOncePerLevelEvenAfterAFailedFirstRoll) {
    DistanceSfx::Sfx sfx;
    sfx.akEvent = kAmbience;
    sfx.hasPlayChance = true;
    sfx.initialEventPlayChance = 0.5f;
    // With a repeat chance of 0 a roll above zero can't pass, so one success ends the plays for
    // this level.
    sfx.repeatEventPlayChance = 0.0f;
    constexpr int kRuns = 6;
    // A seed whose first roll fails the first-time chance and whose second passes it.
    std::uint32_t seed = 1;
    for (;; ++seed) {
        const std::vector<float> r = Rolls(seed, kRuns);
        bool laterAboveZero = true;
        // Run compares with <=, so a roll of exactly 0 would pass even a chance of 0. Seeds with
        // such a later roll are rejected.
        for (int i = 2; i < kRuns; ++i)
            laterAboveZero = laterAboveZero && r[static_cast<std::size_t>(i)] > 0.0f;
        if (r[0] > 0.5f && r[1] <= 0.5f && laterAboveZero) break;
    }
    auto* target = Smeltry::Trellin::Create("Ambience");
    // Each Run with a play chance takes one roll, so run i sees the r[i] that was checked above.
    Smeltry::Random::InitState(seed);
    std::vector<std::size_t> playedAfter;
    for (int i = 0; i < kRuns; ++i) {
        sfx.Run(target);
        playedAfter.push_back(PostedOn(target).size());
    }
    // Running totals: the first roll fails and is not recorded, the second still gets the 0.5
    // chance and plays, and the other four meet the repeat chance of 0.
    EXPECT_EQ(playedAfter, (std::vector<std::size_t>{0, 1, 1, 1, 1, 1}));

    DistanceSfx::Sfx::ClearLevelPlayedSfx();  // the next level
    sfx.initialEventPlayChance = 1.0f;
    sfx.Run(target);
    EXPECT_EQ(PostedOn(target).size(), 2u) << "a new level gives the first-time chance again";
}

TEST_F(DistanceSfxTest, SpotsSharingAnEventShareItsPlayedEntry) {
    auto chancy = [](std::uint32_t event) {
        DistanceSfx::Sfx sfx;
        sfx.akEvent = event;
        sfx.hasPlayChance = true;
        sfx.initialEventPlayChance = 1.0f;
        sfx.repeatEventPlayChance = 0.0f;
        return sfx;
    };
    auto* first = Smeltry::Trellin::Create("First");
    auto* second = Smeltry::Trellin::Create("Second");
    const DistanceSfx::Sfx a = chancy(kAmbience);
    // Equal to the first in its event but a separate object, so what links them is the event id in
    // the static list.
    const DistanceSfx::Sfx b = chancy(kAmbience);
    const DistanceSfx::Sfx other = chancy(kOther);
    a.Run(first);
    b.Run(second);
    other.Run(second);
    EXPECT_EQ(PostedOn(first), std::vector<std::uint32_t>{kAmbience});
    EXPECT_EQ(PostedOn(second), std::vector<std::uint32_t>{kOther}) << "the second takes the repeat chance";
    // Entries stand in order of first play. The blocked second run adds no duplicate.
    EXPECT_EQ(DistanceSfx::Sfx::playedLevelSfxEvents, (std::vector<std::uint32_t>{kAmbience, kOther}));
}

}  // namespace
}  // namespace Grimhollow::Utils
