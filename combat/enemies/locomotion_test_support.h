#pragma once

// Zombies that walk: a floor with its navigation mesh, the avoidance service, and walkers with
// their motor, floor sensor, obstacle and kill switch, for the tests of the combat room (included
// by *_test.cpp only).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/animation/animation_map.h"
#include "combat/enemies/dynamic_avoidance_service.h"
#include "combat/enemies/grounded_sensor.h"
#include "combat/enemies/obstacle.h"
#include "combat/enemies/zombie_kill_switch_behaviour.h"
#include "combat/enemies/zombie_motor.h"
#include "combat/enemies/zombie_root_motion_control.h"
#include "combat/enemies/zombie_test_support.h"
#include "engine/navmesh/nav_mesh.h"
#include "engine/navmesh/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "foundation/update/distributive_update_system.h"

namespace Grimhollow::Gameplay::Enemies::Testing {

namespace Layers = Config::Identifiers::ZombieAnimationLayers;
namespace Animations = Config::Identifiers::ZombieAnimations;

struct Walker : Zombie {
    ZombieMotor* motor = nullptr;
    GroundedSensor* sensor = nullptr;
    Obstacle* obstacle = nullptr;
    ZombieKillSwitchBehaviour* killSwitch = nullptr;
    ZombieRootMotionControl* rootMotion = nullptr;
};

class LocomotionFixture : public ZombieFixture {
  protected:
    // The walk's root speed at full blend, metres per second.
    static constexpr float WALK_SPEED = 1.2f;

    void SetUp() override {
        ZombieFixture::SetUp();
        Smeltry::Trellin::Create("Scheduler")
            ->AddComponent<Tarsk::Utils::DistributiveUpdate::DistributiveUpdateSystem>();
        avoidance = std::make_unique<DynamicAvoidanceService>();
        container->Add(avoidance.get());

        // A walker's locomotion: standing, walking, and veering either way as it walks.
        Smeltry::AnimationClip* idle = content.Clip("Idle", 2.0f, true);
        Smeltry::AnimationClip* walk = content.Clip("Walk", 1.1f, true);
        walk->SetRootVelocity({0.0f, 0.0f, WALK_SPEED});
        Animation::AnimationData movement;
        movement.dataName = "Shamble";
        movement.transitionType = Animation::AnimationType::DirectionalMixer;
        movement.directionalMixerTransition.SetFadeDuration(0.0f);
        movement.directionalMixerTransition.AddChild(idle, {0.0f, 0.0f});
        movement.directionalMixerTransition.AddChild(walk, {0.0f, 1.0f});
        movement.directionalMixerTransition.AddChild(walk, {-1.0f, 1.0f});
        movement.directionalMixerTransition.AddChild(walk, {1.0f, 1.0f});
        // A variant loops by its single clip, whichever description plays.
        movement.transition.SetClip(walk);
        movement.infiniteLoop = true;
        map = std::make_unique<Animation::AnimationMap>();
        map->mapData.push_back({Animations::MOVEMENT, content.Group("Movement", {movement})});
    }

    void TearDown() override {
        Smeltry::NavMesh::RemoveAllNavMeshData();
        map.reset();
        content.Release();
        container.reset();
        avoidance.reset();
        ZombieFixture::TearDown();
    }

    // A floor from (x0, z0) to (x1, z1) at height 0: walkable on the navigation mesh and solid
    // for the floor sensors.
    void MakeFloor(float x0, float z0, float x1, float z1) {
        Smeltry::NavMeshSource source;
        source.SetName("TestFloor");
        source.agentRadius = 0.3f;
        source.cellSize = 0.1f;
        source.meshes.push_back(
            {0, {{x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}}, {0, 1, 2, 0, 2, 3}});
        Smeltry::NavMesh::AddNavMeshData(source);
        auto* box = Smeltry::Trellin::Create("Floor")->AddComponent<Smeltry::BoxCollider>();
        box->SetSize({x1 - x0, 0.2f, z1 - z0});
        box->SetCenter({(x0 + x1) * 0.5f, -0.1f, (z0 + z1) * 0.5f});
    }

    // A zombie with the walker's parts, standing at `position` facing +z, parked and brought on;
    // its state map has one state that does nothing, so the test drives its navigator.
    // `states` adds states after it.
    Walker MakeWalker(const std::string& name, const glm::vec3& position,
                      std::function<void(AI::ZombieStateMap&, ZombieRig&)> states = {}) {
        ZombieOptions options;
        options.map = [states](AI::ZombieStateMap& stateMap, ZombieRig& rig) {
            AI::State stand;
            stand.stateName = "Stand";
            stateMap.states.push_back(std::move(stand));
            if (states) states(stateMap, rig);
        };
        Walker w;
        static_cast<Zombie&>(w) = MakeFullZombie(name, options);
        Smeltry::Trellin* root = w.rig->GetTrellin();
        root->SetActive(false);
        root->GetTransform()->SetPosition(position);
        w.rig->SetAnimationMap(map.get());
        Smeltry::Trellin* logic = w.logic->GetTrellin();
        Smeltry::Trellin* feet = Smeltry::Trellin::Create("Feet", root->GetTransform());
        feet->GetTransform()->SetLocalPosition({0.0f, 0.3f, 0.0f});
        w.sensor = feet->AddComponent<GroundedSensor>();
        w.obstacle = logic->AddComponent<Obstacle>();
        w.obstacle->radius = 0.4f;
        w.navigator->obstacle = w.obstacle;
        w.motor = logic->AddComponent<ZombieMotor>();
        w.motor->navMeshNavigator = w.navigator;
        w.motor->groundedSensor = w.sensor;
        MovementType shamble;
        shamble.name = "Shamble";
        shamble.threshold = 1.0f;
        shamble.acceleration = 0.5f;
        shamble.deceleration = 0.25f;
        shamble.rotationSpeed = 90.0f;
        w.motor->movementTypes.push_back(shamble);
        w.killSwitch = logic->AddComponent<ZombieKillSwitchBehaviour>();
        w.killSwitch->zombieHealth = w.health;
        w.killSwitch->groundedSensor = w.sensor;
        w.rootMotion = root->AddComponent<ZombieRootMotionControl>();
        w.rootMotion->animator = w.player;
        root->SetActive(true);
        return w;
    }

    // The first frame parks the zombies; the scene's injection follows; then they come on.
    void BringOn(std::initializer_list<Walker*> walkers) {
        RunFrames(1);
        Inject();
        for (Walker* w : walkers) {
            w->rig->SetActive();
            w->rig->Activate();
        }
    }

    Animation::Testing::AnimationContent content;
    std::unique_ptr<Animation::AnimationMap> map;
    std::unique_ptr<DynamicAvoidanceService> avoidance;
};

}  // namespace Grimhollow::Gameplay::Enemies::Testing
