#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/cameras/camera_test_support.h"
#include "core/config/mission_config.h"
#include "core/input/input_consumer.h"
#include "core/register_types.h"
#include "engine/audio/audio_engine.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "foundation/register_types.h"
#include "mission/session/game_session.h"
#include "mission/session/i_player_gun_behaviour_access_service.h"
#include "mission/session/i_player_head_access_service.h"
#include "mission/session/i_player_input_consumer_access_service.h"
#include "mission/session/i_player_pause_menu_invoker_access_service.h"
#include "mission/session/i_player_transform_access_service.h"
#include "mission/session/loadout_service.h"
#include "mission/session/mission_config_access_service.h"
#include "mission/session/time_service.h"
#include "scoring/tasks/mission_task_service.h"

namespace Grimhollow::Gameplay::Testing {

// The player as a session sees it without a rig: a transform, a head, an input consumer, no guns
// and no pause-menu invoker.
class TestPlayerAccess final : public Smeltry::Object,
                               public IPlayerTransformAccessService,
                               public IPlayerInputConsumerAccessService,
                               public IPlayerHeadAccessService,
                               public IPlayerGunBehaviourAccessService,
                               public IPlayerPauseMenuInvokerAccessService {
    SMELTRY_TYPE(TestPlayerAccess, Smeltry::Object)

  public:
    TestPlayerAccess(Smeltry::Transform* player, Smeltry::Transform* head,
                     Core::Input::InputConsumer* consumer)
        : player(player), head(head), consumer(consumer) {}

    Smeltry::Transform* PlayerTransform() const override { return player.Get(); }
    Smeltry::Transform* PlayerHead() const override { return head.Get(); }
    Core::Input::InputConsumer* InputConsumer() const override { return consumer.Get(); }
    AbstractPlayerGunBehaviour* GunBehaviour() const override { return nullptr; }
    UI::PauseMenu::PauseMenuInvoker* PauseMenuInvoker() const override { return nullptr; }

  private:
    Smeltry::Ref<Smeltry::Transform> player;
    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Core::Input::InputConsumer> consumer;
};

// A running engine with the game's types, the sample sound bank, a player object with a head and an
// input consumer, a mission to play, and sessions made as a creator without a rig makes them.
// Frames are 1/8 s, so clocks add up exactly.
class SessionFixture : public Core::Cameras::Testing::CameraFixture {
  protected:
    Smeltry::ApplicationSettings MakeSettings() const override {
        Smeltry::ApplicationSettings s = CameraFixture::MakeSettings();
        s.audio.startupBanks = {"Audio/SampleBank.json"};
        return s;
    }

    void SetUp() override {
        CameraFixture::SetUp();
        RegisterFoundationTypes();
        RegisterCoreTypes();
        Smeltry::TypeRegistry::Instance().Register<TestPlayerAccess>();
        Smeltry::Trellin* playerObject = Smeltry::Trellin::Create("Player");
        player = playerObject->GetTransform();
        head = Smeltry::Trellin::Create("Head", player.Get())->GetTransform();
        head->SetLocalPosition({0.0f, 1.7f, 0.0f});
        consumer = playerObject->AddComponent<Core::Input::InputConsumer>();
        missionConfig = std::make_unique<Config::MissionConfig>();
        Smeltry::AudioEngine::ClearRecord();
    }

    void TearDown() override {
        session.reset();
        // The scales belong to the process: the next test starts at normal speed.
        TimeService::SetDebugTimeScale(1.0f);
        TimeService().HandleDependenciesDestroyed();
        missionConfig.reset();
        CameraFixture::TearDown();
    }

    // A session of `mode` with what its creator registers (for a mission: the mission's task service,
    // its configuration and the saved loadout), initialised.
    GameSession& MakeSession(GameMode mode) {
        session = MakeUninitialisedSession(mode);
        session->Init();
        return *session;
    }
    std::unique_ptr<GameSession> MakeUninitialisedSession(GameMode mode) {
        auto made = std::make_unique<GameSession>(mode);
        made->Register(std::make_unique<TestPlayerAccess>(player.Get(), head.Get(), consumer.Get()));
        if (mode == GameMode::Mission) {
            made->Register(std::make_unique<MissionTasks::MissionTaskService>(missionConfig.get()));
            made->Register(std::make_unique<MissionConfigAccessService>(missionConfig.get()));
            made->Register(std::make_unique<LoadoutService>());
        } else if (mode == GameMode::ShootingRange) {
            // The range reads its perks from the saved loadout, as its entry point registers it.
            made->Register(std::make_unique<LoadoutService>());
        }
        return made;
    }

    template <class T>
    T* Service() const {
        return session->DependencyContainer().GetDependency<T>();
    }

    // One frame of the engine, then the session's per-frame call, as the scene's entry point makes it.
    void RunSessionFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            session->Update();
        }
    }

    // The ids of the sound events posted on `object` (every post when null), in order.
    static std::vector<std::uint32_t> PostedOn(const Smeltry::Object* object) {
        std::vector<std::uint32_t> ids;
        for (const auto& entry : Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Posted)) {
            if (object == nullptr || entry.objectId == object->GetInstanceID()) ids.push_back(entry.id);
        }
        return ids;
    }

    static std::string TypeName(const Smeltry::Object& object) {
        const Smeltry::TypeInfo* type = Smeltry::TypeRegistry::Instance().TypeOf(object);
        return type != nullptr ? type->name : "?";
    }

    Smeltry::Ref<Smeltry::Transform> player;
    Smeltry::Ref<Smeltry::Transform> head;
    Smeltry::Ref<Core::Input::InputConsumer> consumer;
    std::unique_ptr<Config::MissionConfig> missionConfig;
    std::unique_ptr<GameSession> session;
};

}  // namespace Grimhollow::Gameplay::Testing
