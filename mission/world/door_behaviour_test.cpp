/*
 * Opens and closes a door for each hinge side, checking the leaf's angle frame by frame and the
 * sounds posted.
 */
#include "mission/world/door_behaviour.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "mission/session/session_test_support.h"
#include "mission/world/world_test_support.h"

namespace Grimhollow::Gameplay {
namespace {

using Testing::SoundId;

class DoorBehaviourTest : public Testing::SessionFixture {
  protected:
    void SetUp() override {
        SessionFixture::SetUp();
        ASSERT_TRUE(Smeltry::AudioEngine::LoadBank(Testing::kMissionWorldBank));
    }

    DoorBehaviour* MakeDoor(bool rightSidedHinge) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Door");
        // Kept inactive while its fields are filled in, because Awake builds the swings from them.
        object->SetActive(false);
        auto* door = object->AddComponent<DoorBehaviour>();
        door->rightSidedHinge = rightSidedHinge;
        door->doorTransform = Smeltry::Trellin::Create("Leaf", object->GetTransform())->GetTransform();
        // Starting at 10 degrees rather than 0 shows that the swings are relative: the left hinge
        // ends at -120, the right at 140.
        door->doorTransform->SetLocalRotation(Smeltry::Quaternion::Euler(0.0f, 10.0f, 0.0f));
        door->doorEvent = SoundId("PLAY_SFX_DOOR_KICK");
        object->SetActive(true);
        return door;
    }

    static float AngleTo(const Smeltry::Transform* t, float yaw) {
        return Smeltry::Quaternion::Angle(t->LocalRotation(), Smeltry::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
};

TEST_F(DoorBehaviourTest, AKickSwingsTheDoorAwayFromItsHingeWithItsSoundAndClosingSnapsItBackSilently) {
    struct Case {
        bool rightSidedHinge;
        float signedAngle;
    };
    for (const Case& c : {Case{false, -130.0f}, Case{true, 130.0f}}) {
        DoorBehaviour* door = MakeDoor(c.rightSidedHinge);
        Smeltry::Transform* leaf = door->doorTransform.Get();
        EXPECT_FLOAT_EQ(door->SignedKickAngle(), c.signedAngle);
        // Without this the second door's sound count would include the first door's kick.
        Smeltry::AudioEngine::ClearRecord();

        door->Open();
        EXPECT_EQ(PostedOn(door->GetTrellin()), std::vector<std::uint32_t>{SoundId("PLAY_SFX_DOOR_KICK")});
        // After 0.25 s a linear swing would have about 37 degrees left; the eased one has about
        // 91, well over the limit of about 42.
        RunFrames(2);
        // Circular-in: slow at first, so at 0.25 of 0.35 s the swing is well short of linear progress.
        EXPECT_GT(AngleTo(leaf, 10.0f + c.signedAngle), 130.0f * (1.0f - 0.25f / 0.35f) + 5.0f);
        // The third frame reaches 0.375 s, just past the swing's end.
        RunFrames(1);
        EXPECT_NEAR(AngleTo(leaf, 10.0f + c.signedAngle), 0.0f, 0.01f) << "swung in 0.35 s";

        door->Close();
        EXPECT_NEAR(AngleTo(leaf, 10.0f), 0.0f, 0.01f) << "closing is instant";
        EXPECT_EQ(PostedOn(nullptr).size(), 1u) << "and makes no sound";
        Smeltry::Object::DestroyImmediate(door->GetTrellin());
    }
}

}  // namespace
}  // namespace Grimhollow::Gameplay
