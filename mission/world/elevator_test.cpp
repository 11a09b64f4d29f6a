/*
 * Tests the elevator's moves, its door slides and the sounds that go with them. The fixture builds
 * a complete cabin, puts the player on a node inside it, and only then starts listening, so each
 * test begins with an empty event list and an empty audio record. The tests call the elevator, run
 * frames of a fixed length, and compare positions, the order of events in `heard` and the sounds
 * posted on each emitter.
 */
#include "mission/world/elevator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/async/async.h"
#include "engine/math/quaternion.h"
#include "engine/object/exceptions.h"
#include "mission/navigation/navigation_test_support.h"
#include "mission/world/elevator_audio.h"
#include "mission/world/world_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using NavNodes::NavNode;
using Testing::SoundId;

// A cabin facing +X at the origin with three floors, a node one metre in front of its centre, and
// both door pairs with leaves that slide over 0.5 s. Frames are 1/8 s.
class ElevatorTest : public Testing::NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
        Smeltry::Trellin* cabin = Smeltry::Trellin::Create("Elevator");
        // The cabin stays inactive until its parts are wired, because ElevatorAudio reads its
        // elevator reference once, in Awake, and would subscribe to nothing if that ran before the
        // fields are filled.
        cabin->SetActive(false);
        // A yaw of 90 degrees turns the forward axis from +Z to +X, which puts the node at (1, 0,
        // 0) one metre ahead.
        cabin->GetTransform()->SetRotation(Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        elevator = cabin->AddComponent<Elevator>();
        // The last floor differs in x and z as well as in height, so a move that only changed y
        // would be noticed.
        elevator->floorPositions = {{0.0f, 0.0f, 0.0f}, {0.0f, 12.0f, 0.0f}, {4.0f, 24.0f, -3.0f}};
        elevator->frontDoorLeft = MakeLeaf(cabin, "FrontLeft");
        elevator->frontDoorRight = MakeLeaf(cabin, "FrontRight");
        elevator->backDoorLeft = MakeLeaf(cabin, "BackLeft");
        elevator->backDoorRight = MakeLeaf(cabin, "BackRight");
        frontDoors = Child(cabin, "FrontDoorsEmitter");
        backDoors = Child(cabin, "BackDoorsEmitter");
        music = Child(cabin, "Music");
        audio = Child(cabin, "Audio")->AddComponent<ElevatorAudio>();
        audio->elevator = elevator;
        audio->frontDoors = frontDoors;
        audio->backDoors = backDoors;
        audio->musicAudioCenter = music;
        audio->doorsOpenEvent = SoundId("PLAY_SFX_ELEVATOR_DOORS_OPEN");
        audio->doorsCloseEvent = SoundId("PLAY_SFX_ELEVATOR_DOORS_CLOSE");
        audio->bellArriveEvent = SoundId("PLAY_SFX_ELEVATOR_BELL");
        audio->musicEvent = SoundId("PLAY_MUSIC_ELEVATOR");
        audio->moveStartEvent = SoundId("PLAY_SFX_ELEVATOR_MOVE_START");
        audio->moveStopEvent = SoundId("PLAY_SFX_ELEVATOR_MOVE_STOP");
        cabin->SetActive(true);
        node = MakeNode("Inside", {1.0f, 0.0f, 0.0f});
        StartSession();
        Move(node, MoveMode::Instant);
        // This frame lets the components start, so the leaves already rest in their closed place
        // when the listeners are attached.
        RunFrames(1);
        for (auto* e :
             {&elevator->OnFrontDoorStartOpening, &elevator->OnFrontDoorStartClosing,
              &elevator->OnBackDoorStartOpening, &elevator->OnBackDoorStartClosing, &elevator->OnFloorReached,
              &elevator->OnFrontDoorFinishedOpening, &elevator->OnFrontDoorFinishedClosing,
              &elevator->OnBackDoorFinishedOpening, &elevator->OnBackDoorFinishedClosing}) {
            // The pointer is captured by value because the loop variable changes with each pass;
            // the address is what EventName later compares.
            Hear(*e, [this, e] { heard.push_back(EventName(e)); });
        }
        Smeltry::AudioEngine::ClearRecord();
    }

    ElevatorDoor* MakeLeaf(Smeltry::Trellin* cabin, const char* name) {
        Smeltry::Trellin* object = Child(cabin, name);
        auto* door = object->AddComponent<ElevatorDoor>();
        door->outerDoor = Child(object, "Leaf")->GetTransform();
        // Height and depth are not zero, so a test can tell whether placing the leaf leaves them
        // alone. The x of 0 is replaced by 0.6 when the door starts closed.
        door->outerDoor->SetLocalPosition({0.0f, 1.0f, 0.25f});
        door->outerDoorMoveDistance = 0.6f;
        door->moveDuration = 0.5f;
        return door;
    }

    // Tells events apart by address. Eight of the nine are compared and the last return stands for
    // the ninth, so a newly added event needs its own line here or it would be reported as
    // BackFinishedClosing.
    std::string EventName(const Smeltry::Event<>* e) const {
        if (e == &elevator->OnFrontDoorStartOpening) return "FrontStartOpening";
        if (e == &elevator->OnFrontDoorStartClosing) return "FrontStartClosing";
        if (e == &elevator->OnBackDoorStartOpening) return "BackStartOpening";
        if (e == &elevator->OnBackDoorStartClosing) return "BackStartClosing";
        if (e == &elevator->OnFloorReached) return "FloorReached";
        if (e == &elevator->OnFrontDoorFinishedOpening) return "FrontFinishedOpening";
        if (e == &elevator->OnFrontDoorFinishedClosing) return "FrontFinishedClosing";
        if (e == &elevator->OnBackDoorFinishedOpening) return "BackFinishedOpening";
        return "BackFinishedClosing";
    }

    std::vector<std::uint32_t> Posted(const Smeltry::Object* on) const { return PostedOn(on); }

    Smeltry::Ref<Elevator> elevator;
    Smeltry::Ref<ElevatorAudio> audio;
    Smeltry::Ref<Smeltry::Trellin> frontDoors;
    Smeltry::Ref<Smeltry::Trellin> backDoors;
    Smeltry::Ref<Smeltry::Trellin> music;
    NavNode* node = nullptr;
    std::vector<std::string> heard;
};

TEST_F(ElevatorTest, AMoveCarriesTheNodeAndThePlayerStandingOnItAndTheMovementServiceTellsOfIt) {
    int repositioned = 0;
    Hear(movement->OnRepositioned, [&] { ++repositioned; });
    const glm::vec3 ahead = Smeltry::Quaternion::Euler(0.0f, 90.0f, 0.0f) * glm::vec3(0.0f, 0.0f, 1.0f);
    // Floor 2 puts the cabin at (4, 24, -3) and so the node at (5, 24, -3). The positions are
    // compared before any frame runs, so the jump must happen inside the call.
    for (int floor : {2, 1, 0}) {
        (void)elevator->MoveToFloor(floor, 2.0f, node);
        const glm::vec3 cabin = elevator->floorPositions[static_cast<std::size_t>(floor)];
        EXPECT_NEAR(glm::distance(elevator->GetTransform()->Position(), cabin), 0.0f, 1e-5f)
            << "the cabin jumps at once";
        EXPECT_NEAR(glm::distance(node->GetTransform()->Position(), cabin + ahead), 0.0f, 1e-4f)
            << "floor " << floor << ": the node stays a metre in front of the cabin";
        EXPECT_NEAR(glm::distance(rig->GetTransform()->Position(), node->GetTransform()->Position()), 0.0f,
                    1e-4f)
            << "the player stands on the node";
        // Sixteen frames of 1/8 s make up the 2 s of the move, so each one is over before the next
        // begins.
        RunFrames(16);
    }
    EXPECT_EQ(repositioned, 3);
    EXPECT_EQ(movement->CurrentNode(), node);
}

TEST_F(ElevatorTest, TheFloorIsReachedAfterNinetyPercentOfTheDurationInGameTimeAndSlowMotionStretchesIt) {
    struct Case {
        float timeScale;
        int framesBeforeFloor;  // the last frame at which 1.8 s of game time have not yet passed
        int framesBeforeEnd;    // the last frame before the move's 2 s
    };
    // The floor is due at 1.8 s. At full speed 14 frames give 1.75 s and the 15th gives 1.875 s;
    // at half speed a frame is worth 1/16 s, so 28 give 1.75 s and the 29th gives 1.8125 s. The
    // ends fall on frames 16 and 32.
    for (const Case& c : {Case{1.0f, 14, 15}, Case{0.5f, 28, 31}}) {
        SetTimeScale(c.timeScale);
        heard.clear();
        const Smeltry::SharedTask<> move = elevator->MoveToFloor(1, 2.0f, node);
        RunFrames(c.framesBeforeFloor);
        EXPECT_TRUE(heard.empty()) << c.timeScale;
        RunFrames(1);
        EXPECT_EQ(heard, std::vector<std::string>{"FloorReached"}) << c.timeScale;
        // Runs 0 more frames in the first case (15 - 14 - 1) and 2 in the second (31 - 28 - 1),
        // stopping one frame short of the end.
        RunFrames(c.framesBeforeEnd - c.framesBeforeFloor - 1);
        EXPECT_FALSE(move.IsCompleted()) << c.timeScale;
        RunFrames(1);
        EXPECT_TRUE(move.IsCompleted()) << c.timeScale;
        SetTimeScale(1.0f);
    }
}

TEST_F(ElevatorTest, AFloorOutsideTheListFailsNamingTheIndexBeforeAnythingMoves) {
    const glm::vec3 nodeAt = node->GetTransform()->Position();
    // The valid indices are 0 to 2, so these are the nearest wrong values on either side.
    for (int bad : {-1, 3}) {
        try {
            (void)elevator->MoveToFloor(bad, 2.0f, node);
            // The exception must leave the call itself. The returned task is discarded, so an
            // error merely stored in it would end up here.
            ADD_FAILURE() << bad << " was accepted";
        } catch (const Smeltry::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "floorIndex");
        }
        EXPECT_THROW(elevator->MoveToFloorInstant(bad, node), Smeltry::ArgumentOutOfRangeException);
        EXPECT_EQ(elevator->GetTransform()->Position(), glm::vec3(0.0f));
        EXPECT_EQ(node->GetTransform()->Position(), nodeAt);
    }
    // Twenty frames are 2.5 s, longer than the requested move, so one that had started despite the
    // exception would have raised its floor event by now.
    RunFrames(20);
    EXPECT_TRUE(heard.empty());
}

TEST_F(ElevatorTest, ClosingTheFrontDoorsStartsTheMusicAndTheMotorAndArrivingRingsTheBell) {
    const Smeltry::SharedTask<> close = elevator->CloseFrontDoors();
    EXPECT_EQ(heard, std::vector<std::string>{"FrontStartClosing"});
    EXPECT_EQ(Posted(frontDoors.Get()), std::vector<std::uint32_t>{SoundId("PLAY_SFX_ELEVATOR_DOORS_CLOSE")});
    EXPECT_TRUE(Posted(music.Get()).empty());
    // The slide takes 0.5 s, which is 4 frames; the fifth is a margin.
    RunFrames(5);
    ASSERT_TRUE(close.IsCompleted());
    EXPECT_EQ(heard, (std::vector<std::string>{"FrontStartClosing", "FrontFinishedClosing"}));
    EXPECT_EQ(Posted(music.Get()), std::vector<std::uint32_t>{SoundId("PLAY_MUSIC_ELEVATOR")});
    EXPECT_EQ(Posted(audio->GetTrellin()),
              std::vector<std::uint32_t>{SoundId("PLAY_SFX_ELEVATOR_MOVE_START")});

    (void)elevator->MoveToFloor(1, 1.0f, node);
    // One second covers the whole move, and the floor event comes at 0.9 s. The audio record is
    // not cleared in between, so the lists below also check that the bell follows the music and
    // the stop follows the start.
    RunFrames(8);
    EXPECT_EQ(Posted(music.Get()), (std::vector<std::uint32_t>{SoundId("PLAY_MUSIC_ELEVATOR"),
                                                               SoundId("PLAY_SFX_ELEVATOR_BELL")}));
    EXPECT_EQ(Posted(audio->GetTrellin()),
              (std::vector<std::uint32_t>{SoundId("PLAY_SFX_ELEVATOR_MOVE_START"),
                                          SoundId("PLAY_SFX_ELEVATOR_MOVE_STOP")}));
    (void)elevator->OpenBackDoors();
    // No frame runs after the call, so the door sound has to be posted as the slide starts.
    EXPECT_EQ(Posted(backDoors.Get()), std::vector<std::uint32_t>{SoundId("PLAY_SFX_ELEVATOR_DOORS_OPEN")});
}

TEST_F(ElevatorTest, LeavesSlideOpenInOutAndShutFastOnRealTimeAndThePairFinishesWithItsLastLeaf) {
    ElevatorDoor* left = elevator->frontDoorLeft.Get();
    Smeltry::Transform* leaf = left->outerDoor.Get();
    EXPECT_FLOAT_EQ(leaf->LocalPosition().x, 0.6f) << "closed at start";
    EXPECT_FLOAT_EQ(leaf->LocalPosition().y, 1.0f) << "the leaf's height is kept";
    // With game time stopped, only a slide that runs on real time can make progress.
    SetTimeScale(0.0f);
    const Smeltry::SharedTask<> open = elevator->OpenFrontDoors();
    // Two frames are 0.25 s, half of the slide, so the leaf is halfway from 0.6 to 0.
    RunFrames(2);
    // Cubic in-out is halfway at half time; circular out is ahead of linear all the way.
    EXPECT_NEAR(leaf->LocalPosition().x, 0.3f, 1e-5f) << "slides on real time, even with the game paused";
    EXPECT_FALSE(open.IsCompleted());
    RunFrames(3);
    EXPECT_TRUE(open.IsCompleted());
    // All three components are compared. The slide's end points have y and z of 0, so the height
    // and depth set in MakeLeaf no longer apply after a slide.
    EXPECT_EQ(leaf->LocalPosition(), glm::vec3(0.0f));
    // Two leaves have moved, yet the pair reports one start and one finish.
    EXPECT_EQ(heard, (std::vector<std::string>{"FrontStartOpening", "FrontFinishedOpening"}));
    SetTimeScale(1.0f);

    (void)left->Close();
    RunFrames(1);
    // A quarter of the time has passed. A linear slide would be at 0.15, while circular out is
    // near 0.4, so the bound of 0.2 separates the two.
    EXPECT_GT(leaf->LocalPosition().x, 0.6f * 0.25f + 0.05f);
    RunFrames(3);
    EXPECT_FLOAT_EQ(leaf->LocalPosition().x, 0.6f);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
