/*
 * Tests the node actions that change the world around the player: culling groups, fog, elevator
 * doors and rides, sounds and calls bound in the scene. An action is added under a node's arrival
 * actions, the session is started and the player is moved onto the node, which runs the steps in
 * order. Steps made with AddStep write to a shared journal, so its contents show when the action
 * under test let the next one run. References between scenes go through GUIDs that Publish
 * registers and TearDown removes. A frame lasts 0.125 s, which the counts of frames rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/render/render_settings.h"
#include "engine/scene/event_list.h"
#include "foundation/guid_reference/guid_reference_manager.h"
#include "mission/actions/elevator_door_actions.h"
#include "mission/actions/move_elevator_action.h"
#include "mission/actions/nav_node_audio_trigger.h"
#include "mission/actions/set_culling_group_action.h"
#include "mission/actions/set_fog_action.h"
#include "mission/actions/set_trellin_active_action.h"
#include "mission/actions/smeltry_event_action.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/world/culling_group.h"
#include "mission/world/culling_system.h"
#include "mission/world/door_behaviour.h"
#include "mission/world/world_test_support.h"

namespace Grimhollow::Gameplay::NavNodes::Actions {
namespace {

using Testing::SoundId;
using Utils::GuidReference::GuidReferenceManager;

// Nodes whose arrival runs the action under test, the world's sound bank and a started mission.
class SceneActionFixture : public Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The sound tests post events from this bank, so a failed load stops the set-up here.
        ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
        here = MakeNode("Here", {0.0f, 0.0f, 0.0f});
        there = MakeNode("There", {0.0f, 0.0f, 5.0f});
    }
    void TearDown() override {
        // The GUID registry is static and outlives the test, so its entries are taken out before
        // the base fixture tears the scene down.
        for (const std::string& guid : guids) GuidReferenceManager::Remove(guid);
        NavigationFixture::TearDown();
    }

    // Adds the action on a new child of the sequence. Steps run in the order they are added, so a
    // step meant to follow the action must be added after it.
    template <class T>
    T* AddAction(Tarsk::Utils::AsyncActions::ActionSequence* sequence, const std::string& name) {
        return Child(sequence->GetTrellin(), name)->AddComponent<T>();
    }
    // Registers `component` under a GUID, as the scene that holds it would.
    std::string Publish(Smeltry::Component* component) {
        // The number is the count of GUIDs so far (guid-0, guid-1 and so on), which keeps them
        // distinct within a test.
        const std::string guid = "guid-" + std::to_string(guids.size());
        GuidReferenceManager::Add(guid, component);
        guids.push_back(guid);
        return guid;
    }
    // An instant move starts the arrival run within this call, so tests can check the journal
    // before running a frame.
    void Arrive(NavNode* node) { Move(node, MoveMode::Instant); }

    NavNode* here = nullptr;
    NavNode* there = nullptr;
    std::vector<std::string> guids;
};

class CullingSystemTest : public SceneActionFixture {};

TEST_F(CullingSystemTest, SwitchingToAGroupTwiceLeavesItOnAndEveryOtherAreaOfItsSystemOff) {
    Smeltry::Trellin* system = Smeltry::Trellin::Create("Culling");
    system->AddComponent<CullingSystem>();
    std::vector<CullingGroup*> areas;
    std::vector<Smeltry::Trellin*> props;
    for (const char* name : {"Yard", "Hall", "Roof"}) {
        Smeltry::Trellin* areaObject = Child(system, name);
        // The area is inactive while its objects are assigned, so it wakes with the list in place.
        areaObject->SetActive(false);
        auto* area = areaObject->AddComponent<CullingGroup>();
        Smeltry::Trellin* prop = Smeltry::Trellin::Create(std::string(name) + "Prop");
        // The null entry stands for an empty slot in the scene; the check for an empty error log
        // below covers it.
        area->attachedObjects = {prop, nullptr};
        areaObject->SetActive(true);
        areas.push_back(area);
        props.push_back(prop);
    }
    StartSession();
    for (NavNode* node : {here, there}) {
        // Both nodes must point at the same group: the first pass publishes Hall as guid-0, and
        // the second finds the list filled and reuses that GUID.
        AddAction<SetCullingGroupAction>(node->arrivalActions.Get(), "Culling")->cullingGroup =
            Utils::GuidReference::Reference<CullingGroup>(guids.empty() ? Publish(areas[1]) : guids[0]);
    }
    Arrive(here);
    RunFrames(1);
    // The second arrival asks for the group that is already on, which must not switch it off.
    Arrive(there);
    RunFrames(1);
    EXPECT_FALSE(props[0]->ActiveSelf());
    EXPECT_TRUE(props[1]->ActiveSelf());
    EXPECT_FALSE(props[2]->ActiveSelf());
    EXPECT_EQ(system->GetComponent<CullingSystem>()->CurrentActiveCullingGroup(), areas[1]);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // A group that is not one of the system's areas is switched on all the same.
    Smeltry::Trellin* stray = Smeltry::Trellin::Create("Stray");
    auto* outsider = stray->AddComponent<CullingGroup>();
    outsider->attachedObjects = {Smeltry::Trellin::Create("StrayProp")};
    outsider->attachedObjects[0]->SetActive(false);
    // Stray is not under the system's object, yet the switch must still turn Hall's prop off as
    // well as turn the outsider's on.
    system->GetComponent<CullingSystem>()->SetActiveCullingGroup(outsider);
    EXPECT_TRUE(outsider->attachedObjects[0]->ActiveSelf());
    EXPECT_FALSE(props[1]->ActiveSelf());
}

TEST_F(CullingSystemTest, AMissingReferenceFailsTheStepWithItsFieldNameAndTheNextStepsRun) {
    // targetTrellin is left unset on purpose; the error has to name it.
    AddAction<SetTrellinActiveAction>(here->arrivalActions.Get(), "Show");
    auto* fog = AddAction<SetFogAction>(here->arrivalActions.Get(), "Fog");
    fog->fogColour = Smeltry::Color(0.2f, 0.3f, 0.4f, 1.0f);
    StartSession();
    Arrive(here);
    RunFrames(1);
    // An assertion that stops the test, because front() below needs at least one error.
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("targetTrellin"), std::string::npos) << log.Errors().front();
    // The fog step comes after the failed one, so its colour shows that the run went on.
    EXPECT_EQ(Smeltry::RenderSettings::fogColor(), Smeltry::Color(0.2f, 0.3f, 0.4f, 1.0f));
}

// Builds an elevator with two floors and four doors, and writes the start and end of each pair's
// opening to the journal.
class OpenElevatorDoorsActionTest : public SceneActionFixture {
  protected:
    void SetUp() override {
        SceneActionFixture::SetUp();
        Smeltry::Trellin* cabin = Smeltry::Trellin::Create("Elevator");
        // Inactive until its four doors are assigned, so the elevator wakes complete.
        cabin->SetActive(false);
        elevator = cabin->AddComponent<Elevator>();
        elevator->floorPositions = {{0.0f, 0.0f, 0.0f}, {0.0f, 10.0f, 0.0f}};
        // Loops over the addresses of the elevator's door fields so that each new door can be
        // stored through the pointer.
        for (auto* leaf : {&elevator->frontDoorLeft, &elevator->frontDoorRight, &elevator->backDoorLeft,
                           &elevator->backDoorRight}) {
            Smeltry::Trellin* object = Child(cabin, "Door");
            auto* door = object->AddComponent<ElevatorDoor>();
            door->outerDoor = Child(object, "Leaf")->GetTransform();
            // Half a second is four frames, so the five frames the tests run are enough for one
            // pair.
            door->moveDuration = 0.5f;
            *leaf = door;
        }
        cabin->SetActive(true);
        for (auto* e : {&elevator->OnFrontDoorStartOpening, &elevator->OnFrontDoorFinishedOpening,
                        &elevator->OnBackDoorStartOpening, &elevator->OnBackDoorFinishedOpening}) {
            // The entry's name is chosen by the event's address, since the loop has nothing else
            // to tell the four events apart.
            const std::string name = e == &elevator->OnFrontDoorStartOpening      ? "front opening"
                                     : e == &elevator->OnFrontDoorFinishedOpening ? "front open"
                                     : e == &elevator->OnBackDoorStartOpening     ? "back opening"
                                                                                  : "back open";
            // The name is copied into the handler because the loop variable is gone by the time
            // the event fires.
            Hear(*e, [this, name] { journal.push_back(name); });
        }
    }
    Smeltry::Ref<Elevator> elevator;
};

TEST_F(OpenElevatorDoorsActionTest,
       WaitingTheBackDoorsStartOnlyOnceTheFrontDoorsAreOpenAndTheNextStepWaitsForBoth) {
    auto* open = AddAction<OpenElevatorDoorsAction>(here->arrivalActions.Get(), "Open");
    open->elevator = Utils::GuidReference::Reference<Elevator>(Publish(elevator.Get()));
    open->frontDoors = true;
    // Writes "Next" and "Next done" when it runs, which shows when the doors stopped holding the
    // node.
    AddStep(here->arrivalActions.Get(), "Next");
    StartSession();
    Arrive(here);
    EXPECT_EQ(journal, std::vector<std::string>{"front opening"});
    // Five frames are 0.625 s, past the front pair's 0.5 s. The back pair starts only then, so it
    // needs five frames of its own.
    RunFrames(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"front opening", "front open", "back opening"}));
    RunFrames(5);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"front opening", "front open", "back opening", "back open"}));
    // The next step may come a little after the last door event, so it is given two frames.
    RunFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"front opening", "front open", "back opening", "back open",
                                                 "Next", "Next done"}));
}

TEST_F(OpenElevatorDoorsActionTest, WithoutWaitingBothPairsStartAtOnceAndTheDoorsFinishOnTheirOwn) {
    auto* open = AddAction<OpenElevatorDoorsAction>(here->arrivalActions.Get(), "Open");
    open->elevator = Utils::GuidReference::Reference<Elevator>(Publish(elevator.Get()));
    open->frontDoors = true;
    open->waitBeforeContinuing = false;
    AddStep(here->arrivalActions.Get(), "Next");
    StartSession();
    Arrive(here);
    // All of this happens within the arrival call: neither pair has finished when the next step is
    // already done.
    EXPECT_EQ(journal, (std::vector<std::string>{"front opening", "back opening", "Next", "Next done"}));
    RunFrames(5);
    // The four entries from arrival plus one finish for each pair make six.
    EXPECT_EQ(journal.size(), 6u) << "both pairs finish by themselves";
}

TEST_F(OpenElevatorDoorsActionTest, MovingTheElevatorCarriesTheNodeItRunsOn) {
    auto* move = AddAction<MoveElevatorAction>(here->arrivalActions.Get(), "Ride");
    move->elevator = Utils::GuidReference::Reference<Elevator>(Publish(elevator.Get()));
    // Floor 1 is at height 10, while the node and the player start at height 0 with floor 0.
    move->floorIndex = 1;
    move->duration = 1.0f;
    AddStep(here->arrivalActions.Get(), "Next");
    StartSession();
    Arrive(here);
    // No frame has run yet, so the node and the player's rig are at the new floor at once; the
    // duration only decides how long the step holds.
    EXPECT_NEAR(glm::distance(here->GetTransform()->Position(), glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(rig->GetTransform()->Position(), glm::vec3(0.0f, 10.0f, 0.0f)), 0.0f, 1e-5f);
    // Seven frames are 0.875 s and the step still holds; the eighth completes the 1 s and lets the
    // next step run.
    RunFrames(7);
    EXPECT_TRUE(journal.empty());
    RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Next", "Next done"}));
}

class NavNodeAudioTriggerTest : public SceneActionFixture {
  protected:
    // Puts the trigger before "Next" on arrival, so the journal shows whether the sound held the
    // node, and adds a step to the leave actions. A null event leaves akEvent as it was made.
    NavNodeAudioTrigger* AddTrigger(const char* event, NavNode* node) {
        auto* trigger = AddAction<NavNodeAudioTrigger>(node->arrivalActions.Get(), "Sound");
        if (event != nullptr) trigger->akEvent = SoundId(event);
        AddStep(node->arrivalActions.Get(), "Next");
        AddStep(node->leaveActions.Get(), "Leave");
        return trigger;
    }
};

TEST_F(NavNodeAudioTriggerTest,
       ALongSoundDoesNotHoldTheNodeAndIsStoppedAtOnceOnTheHeadsetWhenThePlayerLeaves) {
    NavNodeAudioTrigger* trigger = AddTrigger("PLAY_AMB_NODE_RADIO", here);
    // waitUntilFinished is not set, so the sound must play on without delaying the next step.
    trigger->targetToPlayerHeadset = true;
    trigger->suspendEventOnLeave = true;
    trigger->akState.wiseStatePair = {350450272u, 2093662447u};  // NodeMusic / Tense
    StartSession();
    Arrive(here);
    EXPECT_EQ(journal, (std::vector<std::string>{"Next", "Next done"})) << "done in the frame of arrival";
    const Smeltry::Object* headset = Core::Cameras::HeadsetCamera::Instance()->GetTrellin();
    EXPECT_EQ(PostedOn(headset), std::vector<std::uint32_t>{SoundId("PLAY_AMB_NODE_RADIO")});
    EXPECT_EQ(Smeltry::AudioEngine::CurrentState(350450272u), std::optional<Smeltry::AudioId>(2093662447u));
    // A second on the node passes without a stop, so the one found later is caused by leaving.
    RunFrames(8);
    EXPECT_TRUE(Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Stopped).empty());

    Arrive(there);
    RunFrames(1);
    const auto stopped = Smeltry::AudioEngine::Recorded(Smeltry::AudioCall::Stopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].id, SoundId("PLAY_AMB_NODE_RADIO"));
    // The stop has to reach the same object the sound was posted on, here the headset.
    EXPECT_EQ(stopped[0].objectId, headset->GetInstanceID());
    EXPECT_EQ(stopped[0].amount, 0.0f) << "no fade";
    ASSERT_NE(std::find(journal.begin(), journal.end(), "Leave done"), journal.end())
        << "stopped after the node's leave actions";
}

TEST_F(NavNodeAudioTriggerTest, WaitingHoldsTheNodeUntilTheSoundEndsAndWithoutASoundThereIsNothingToWaitFor) {
    struct Case {
        const char* event;
        int framesHeld;  // frames after arrival before the next step runs
    };
    // The session starts before the nodes exist, unlike in the other tests, which is why each pass
    // injects its node by hand.
    StartSession();
    for (const Case& c : {Case{"PLAY_SFX_ELEVATOR_BELL", 13}, Case{nullptr, 0}}) {
        // Clears what leaving the previous pass's node wrote, so the journal holds only this
        // arrival.
        journal.clear();
        NavNode* node = MakeNode(c.event ? "Bell" : "Silent", {0.0f, 0.0f, 2.0f});
        NavNodeAudioTrigger* trigger = AddTrigger(c.event, node);
        trigger->waitUntilFinished = true;
        trigger->audioTarget = Child(node->GetTrellin(), "Speaker");
        // This must come before Arrive, because the node was made after the session started and
        // its steps run as soon as the player arrives.
        session->DependencyContainer().InjectToTrellin(node->GetTrellin(), true);
        Arrive(node);
        if (c.framesHeld > 0) {
            // The bell rings 1.5 s: its end comes in the input phase of frame 12, seen by frame 13's poll.
            RunFrames(c.framesHeld - 1);
            EXPECT_TRUE(journal.empty());
            RunFrames(1);
            EXPECT_EQ(PostedOn(trigger->audioTarget.Get()), std::vector<std::uint32_t>{SoundId(c.event)});
        }
        EXPECT_EQ(journal, (std::vector<std::string>{"Next", "Next done"})) << (c.event ? c.event : "none");
        // Leaves the node so that the next pass begins with a real arrival from elsewhere.
        Arrive(there);
        RunFrames(1);
    }
}

class SmeltryEventActionTest : public SceneActionFixture {};

TEST_F(SmeltryEventActionTest, MakesTheCallsBoundInTheSceneInOrder) {
    Smeltry::Trellin* doorObject = Smeltry::Trellin::Create("Door");
    // Inactive until doorTransform is set, so the door wakes with the transform it turns.
    doorObject->SetActive(false);
    auto* door = doorObject->AddComponent<DoorBehaviour>();
    door->doorTransform = doorObject->GetTransform();
    doorObject->SetActive(true);
    Smeltry::Trellin* areaObject = Smeltry::Trellin::Create("Area");
    auto* area = areaObject->AddComponent<CullingGroup>();
    area->attachedObjects = {Smeltry::Trellin::Create("Lamp")};
    // The lamp starts off, so finding it on proves that the second call was made.
    area->attachedObjects[0]->SetActive(false);
    auto* action = AddAction<SmeltryEventAction>(here->arrivalActions.Get(), "Calls");
    // Only the first pair spells out its type; the second is converted to it, which lets a door
    // and a culling group share one list as plain objects.
    for (auto [target, method] :
         {std::pair<Smeltry::Object*, const char*>{door, "Open"}, {area, "SetAsActiveGroup"}}) {
        Smeltry::EventCall call;
        call.target = target;
        // The method is bound by name, so the text has to match what the target type registers.
        call.method = method;
        action->smeltryEventOnArrival.AddCall(call);
    }
    StartSession();
    Arrive(here);
    RunFrames(3);
    EXPECT_TRUE(area->attachedObjects[0]->ActiveSelf());
    // Compares the angle between the two rotations, because a quaternion and its negative are the
    // same rotation and their components would differ.
    EXPECT_NEAR(Smeltry::Quaternion::Angle(doorObject->GetTransform()->LocalRotation(),
                                           Smeltry::Quaternion::Euler(0.0f, -130.0f, 0.0f)),
                0.0f, 0.01f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay::NavNodes::Actions
