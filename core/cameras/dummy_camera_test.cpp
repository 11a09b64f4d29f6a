/*
 * Checks how a placeholder camera builds its pose from scripted motions, how the auto attacher
 * reacts to a scene broadcast, and how a placeholder's colour grading reaches the post-effect
 * controls. The scripted components are added to real scene objects, so waking and per-frame
 * updates run through the engine, not through direct calls. Objects that need several components
 * are built inactive and activated last, because the placeholder looks for its neighbours only
 * once, when it wakes.
 */
#include "core/cameras/dummy_camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/cameras/camera_test_support.h"
#include "core/cameras/dummy_camera_auto_attacher.h"
#include "core/cameras/post_process_settings_handler.h"
#include "core/loading/scene_lifecycle.h"
#include "engine/math/quaternion.h"
#include "engine/testing/math_assertions.h"
#include "foundation/scenes/scene_broadcaster.h"

namespace Grimhollow::Core::Cameras {
namespace {

using Smeltry::Quaternion;
using Smeltry::Testing::SameRotation;
using Smeltry::Testing::VecNear;

// A motion that writes a fixed offset (or pose) and remembers what it was handed.
class ScriptedMotion final : public Smeltry::Cogwork, public IDummyCameraMotion {
    SMELTRY_TYPE(ScriptedMotion, Smeltry::Cogwork)

  public:
    bool IsOverrideMotion() const override { return isOverride; }
    bool UpdateCameraMotion(glm::vec3& position, glm::quat& rotation) override {
        // Recorded before the early return, so a motion that declines to move still shows what it
        // was handed.
        receivedPosition.push_back(position);
        receivedRotation.push_back(rotation);
        // Declining leaves the pending pose untouched, so the next motion receives the same
        // values.
        if (!moves) return false;
        position = writePosition;
        rotation = writeRotation;
        return true;
    }

    bool isOverride = false;
    bool moves = true;
    glm::vec3 writePosition{0.0f};
    glm::quat writeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // One entry per call, so index 0 is the first frame's input.
    std::vector<glm::vec3> receivedPosition;
    std::vector<glm::quat> receivedRotation;
};

class DummyCameraTest : public Testing::CameraFixture {
  protected:
    // A placeholder at rest at (0, 1, 0), turned 90 degrees, with the given motions beside it.
    DummyCamera* MakeWithMotions(std::vector<ScriptedMotion*>& motions, int count) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("Placeholder");
        // Awake stores the resting pose and the list of motions, so both must be in place before
        // the object is activated.
        object->SetActive(false);
        object->GetTransform()->SetLocalPosition({0, 1, 0});
        object->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        for (int i = 0; i < count; ++i) motions.push_back(object->AddComponent<ScriptedMotion>());
        // No camera is assigned here; Awake allows for that with its null check.
        auto* dummy = object->AddComponent<DummyCamera>();
        object->SetActive(true);
        return dummy;
    }
};

TEST_F(DummyCameraTest, ItsOwnCameraNeverRenders) {
    DummyCamera* dummy = MakeDummy("Placeholder", {0, 0, 0}, Quaternion::identity());
    EXPECT_FALSE(dummy->Camera()->Enabled());
}

// Motions share one pending pose in order; additive ones add to the resting pose, an override
// replaces what came before it.
TEST_F(DummyCameraTest, MotionsComposeOverTheRestingPoseInOrder) {
    std::vector<ScriptedMotion*> m;
    DummyCamera* dummy = MakeWithMotions(m, 3);
    m[0]->writePosition = {0, 0.5f, 0};
    m[0]->writeRotation = Quaternion::Euler(10, 0, 0);
    // The middle motion declines at first, which shows that the loop skips it and still runs the
    // one after it.
    m[1]->moves = false;
    m[2]->writePosition = {1, 0, 0};
    m[2]->writeRotation = Quaternion::Euler(0, 0, 5);
    RunFrames(1);

    Smeltry::Transform* transform = dummy->GetTransform();
    // Rest (0, 1, 0) plus (0, 0.5, 0) plus (1, 0, 0) gives (1, 1.5, 0).
    EXPECT_TRUE(VecNear(transform->LocalPosition(), {1, 1.5f, 0}));
    // The resting rotation stays leftmost and each motion multiplies on the right; another order
    // would give a different rotation.
    EXPECT_TRUE(
        SameRotation(transform->LocalRotation(),
                     Quaternion::Euler(0, 90, 0) * Quaternion::Euler(10, 0, 0) * Quaternion::Euler(0, 0, 5)));
    EXPECT_EQ(m[0]->receivedPosition[0], glm::vec3(0.0f));
    EXPECT_EQ(m[0]->receivedRotation[0], glm::quat(0.0f, 0.0f, 0.0f, 0.0f))
        << "the pending rotation starts all zero";
    EXPECT_EQ(m[1]->receivedPosition[0], glm::vec3(0, 0.5f, 0)) << "each sees what the one before left";
    // The second motion wrote nothing, so the third still receives the first one's offset.
    EXPECT_EQ(m[2]->receivedPosition[0], glm::vec3(0, 0.5f, 0));

    // From the resting pose every frame, not from last frame's result.
    RunFrames(1);
    // Had the second frame started from the first one's result, the position would be (2, 2, 0).
    EXPECT_TRUE(VecNear(transform->LocalPosition(), {1, 1.5f, 0}));

    m[1]->moves = true;
    m[1]->isOverride = true;
    m[1]->writePosition = {5, 5, 5};
    m[1]->writeRotation = Quaternion::identity();
    RunFrames(1);
    // The override drops the resting pose and the first motion's offset, leaving (5, 5, 5); the
    // third motion then adds (1, 0, 0).
    EXPECT_TRUE(VecNear(transform->LocalPosition(), {6, 5, 5}));
    EXPECT_TRUE(SameRotation(transform->LocalRotation(), Quaternion::Euler(0, 0, 5)));

    // Nothing moved: the pose is left as whoever else put it.
    for (ScriptedMotion* motion : m) motion->moves = false;
    // Far from both the resting pose and the last result, so a write by LateUpdate would show.
    transform->SetLocalPosition({9, 9, 9});
    RunFrames(1);
    // Exact equality is right here, since no arithmetic touches the position when every motion
    // declines.
    EXPECT_EQ(transform->LocalPosition(), glm::vec3(9, 9, 9));
}

TEST_F(DummyCameraTest, TheAutoAttacherPutsTheHeadsetCameraHereOnSceneInitialisation) {
    DummyCamera* dummy = MakeDummy("Placeholder", {0, 2, 0}, Quaternion::identity());
    dummy->GetTrellin()->AddComponent<DummyCameraAutoAttacher>();
    // Sent twice below, once without and once with a headset camera, to cover both paths of the
    // handler.
    const auto broadcast = [] {
        Tarsk::Utils::SceneBroadcaster::BroadcastEvent<Loading::ISceneInitializedHandler>(
            [](Loading::ISceneInitializedHandler& handler) { handler.HandleSceneInitialized(); });
    };
    broadcast();  // a scene opened on its own: no headset camera, nothing to do
    // The handler returns before it uses the missing camera, so nothing is logged.
    EXPECT_TRUE(log.Errors().empty());

    HeadsetCamera* headset = MakeHeadset();
    broadcast();
    EXPECT_EQ(headset->GetTransform()->Parent(), dummy->GetTransform());
    // The attacher passes a duration of zero, so the camera is in place without running a frame.
    EXPECT_FALSE(headset->IsFusing());
    EXPECT_TRUE(VecNear(headset->GetTransform()->Position(), {0, 2, 0}));
    // Receivers are registered statically, so this one is removed before it can affect a later
    // test.
    Tarsk::Utils::SceneBroadcaster::PurgeAllReceivers();
}

// Supplies a lookup texture different from the one the controls start with, so a copy can be told
// from no change.
class LookAttributes final : public Smeltry::Cogwork, public IColorGradingAttributes {
    SMELTRY_TYPE(LookAttributes, Smeltry::Cogwork)

  public:
    const std::string& LookupTexture() const override { return texture; }
    std::string texture = "Textures/Grading/Dusk";
};

// Stands in for the effect side: its text shows whether the handler wrote to it.
class LookControls final : public Smeltry::Cogwork, public IColorGradingControls {
    SMELTRY_TYPE(LookControls, Smeltry::Cogwork)

  public:
    void SetLookupTexture(const std::string& value) override { texture = value; }
    std::string texture = "Textures/Grading/Neutral";
};

using PostProcessSettingsHandlerTest = Testing::CameraFixture;

// The placeholder finds its attributes beside it when it wakes; the handler finds its controls.
TEST_F(PostProcessSettingsHandlerTest, TakesThePlaceholdersLookupTextureWhenItHasOne) {
    Smeltry::Trellin* effects = Smeltry::Trellin::Create("PostEffects");
    auto* controls = effects->AddComponent<LookControls>();
    auto* handler = effects->AddComponent<PostProcessSettingsHandler>();

    // This placeholder has no grading attributes beside it, so the handler must leave the controls
    // at their starting texture.
    DummyCamera* plain = MakeDummy("Plain", {0, 0, 0}, Quaternion::identity());
    handler->InitializeCameraAttributes(plain);
    EXPECT_EQ(controls->texture, "Textures/Grading/Neutral");

    Smeltry::Trellin* object = Smeltry::Trellin::Create("Graded");
    object->SetActive(false);
    // Added before activation, because the placeholder caches its grading attributes in Awake and
    // would miss later ones.
    object->AddComponent<LookAttributes>();
    auto* graded = object->AddComponent<DummyCamera>();
    object->SetActive(true);
    handler->InitializeCameraAttributes(graded);
    EXPECT_EQ(controls->texture, "Textures/Grading/Dusk");
}

}  // namespace
}  // namespace Grimhollow::Core::Cameras
