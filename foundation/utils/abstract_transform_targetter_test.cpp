/*
 * Checks how a targetter settles on its target under its selection strategies, with
 * TransformFollower as the concrete component. The tests build objects, set the strategy, tag and
 * authored target first and then run frames, since the choice is observed only after frames have
 * passed. Results are read from TargetTransform() and from the fixture's error log. The headset
 * tests also install a source in HeadsetCameraLocator, which outlives a single test unless it is
 * cleared.
 */
#include "foundation/utils/abstract_transform_targetter.h"

#include <gtest/gtest.h>

#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/utils/headset_camera_locator.h"
#include "foundation/utils/headset_camera_target_transform_provider.h"
#include "foundation/utils/transform_follower.h"

namespace Tarsk::Utils::TransformTargetComponents {
namespace {

using Strategy = AbstractTransformTargetter::TargetSelectionStrategy;
using Grimhollow::Utils::HeadsetCameraLocator;
using Grimhollow::Utils::HeadsetCameraTargetTransformProvider;

// Compared in full with both the logged error and MissingProviderErrorMessage(), so spacing and
// punctuation must match exactly.
const char* const kMissingProvider =
    "When using ProviderComponent strategy, You must have a component attached to this object that "
    "implements "
    "ITargetTransformProvider!";

class AbstractTransformTargetterTest : public Smeltry::Testing::EngineFixture {
  protected:
    // The camera source is static state holding a lambda over this test's transform. Without the
    // reset, the next test would start with a camera already installed.
    void TearDown() override {
        HeadsetCameraLocator::SetSource(nullptr);
        EngineFixture::TearDown();
    }
};

TEST_F(AbstractTransformTargetterTest, FindTaggedTakesTheTaggedObjectOrKeepsTheAuthoredTarget) {
    Smeltry::Trellin* authored = Smeltry::Trellin::Create("authored");
    Smeltry::Trellin* tagged = Smeltry::Trellin::Create("player");
    tagged->SetTag("Player");

    auto* finds = Smeltry::Trellin::Create("finds")->AddComponent<TransformFollower>();
    finds->SetStrategy(Strategy::FindTagged);
    finds->SetTargetTag("Player");
    finds->SetTargetTransform(authored->GetTransform());

    // No object carries the tag "Nobody", so the lookup finds nothing and the authored target must
    // survive it.
    auto* misses = Smeltry::Trellin::Create("misses")->AddComponent<TransformFollower>();
    misses->SetStrategy(Strategy::FindTagged);
    misses->SetTargetTag("Nobody");
    misses->SetTargetTransform(authored->GetTransform());

    // This one names a tag that does exist, so keeping the authored target shows that the
    // strategy, not the tag, decides.
    auto* serialized = Smeltry::Trellin::Create("serialized")->AddComponent<TransformFollower>();
    serialized->SetStrategy(Strategy::SerializeTransform);
    serialized->SetTargetTag("Player");
    serialized->SetTargetTransform(authored->GetTransform());

    RunFrames(1);
    EXPECT_EQ(finds->TargetTransform(), tagged->GetTransform());
    EXPECT_EQ(misses->TargetTransform(), authored->GetTransform());
    EXPECT_EQ(serialized->TargetTransform(), authored->GetTransform()) << "only FindTagged looks for the tag";
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AbstractTransformTargetterTest, ProviderStrategyWithoutProviderLogsTheMessageAndStaysIdle) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("marker");
    auto* follower = object->AddComponent<TransformFollower>();
    EXPECT_FALSE(follower->ShowMissingProviderError()) << "no provider needed for the default strategy";
    follower->SetStrategy(Strategy::ProviderComponent);
    EXPECT_TRUE(follower->ShowMissingProviderError());

    RunFrames(2);
    // Two frames ran but the list holds exactly one entry: the message is logged once, not again
    // per frame.
    ASSERT_EQ(log.Errors(), std::vector<std::string>{kMissingProvider});
    EXPECT_EQ(follower->MissingProviderErrorMessage(), kMissingProvider);
    EXPECT_EQ(follower->TargetTransform(), nullptr);
}

TEST_F(AbstractTransformTargetterTest, HeadsetProviderGivesTheCameraOnceItExists) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("label");
    auto* follower = object->AddComponent<TransformFollower>();
    // The provider is added after the follower, and the strategy is chosen once both are on the
    // object, so the missing-provider check already finds it.
    object->AddComponent<HeadsetCameraTargetTransformProvider>();
    follower->SetStrategy(Strategy::ProviderComponent);
    EXPECT_FALSE(follower->ShowMissingProviderError());

    // Several frames without a camera show that the wait neither gives up nor logs an error.
    RunFrames(5);
    EXPECT_EQ(follower->TargetTransform(), nullptr) << "no camera yet: the component waits";

    Smeltry::Trellin* camera = Smeltry::Trellin::Create("camera");
    camera->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    Smeltry::Ref<Smeltry::Transform> cameraTransform(camera->GetTransform());
    HeadsetCameraLocator::SetSource([cameraTransform] { return cameraTransform.Get(); });
    // The locator polls once per frame, so the waiting follower needs frames after the source
    // appears before it can hold the camera.
    RunFrames(2);
    EXPECT_EQ(follower->TargetTransform(), camera->GetTransform());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AbstractTransformTargetterTest, DestroyedWhileWaitingForTheProviderDropsTheWait) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create("label");
    object->AddComponent<TransformFollower>()->SetStrategy(Strategy::ProviderComponent);
    object->AddComponent<HeadsetCameraTargetTransformProvider>();
    // These frames let the wait for the camera begin, so the destruction below happens in the
    // middle of it.
    RunFrames(2);
    Smeltry::Object::Destroy(object);
    RunFrames(2);
    // A camera appearing now would complete a wait that was still alive; the empty log shows that
    // nothing complains after the owner has gone.
    Smeltry::Trellin* camera = Smeltry::Trellin::Create("camera");
    Smeltry::Ref<Smeltry::Transform> cameraTransform(camera->GetTransform());
    HeadsetCameraLocator::SetSource([cameraTransform] { return cameraTransform.Get(); });
    RunFrames(2);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AbstractTransformTargetterTest, AnUnknownStrategyIsOutOfRange) {
    auto* follower = Smeltry::Trellin::Create("marker")->AddComponent<TransformFollower>();
    // The cast gets a number past the compiler that the strategy selection does not know, as bad
    // stored data could.
    follower->SetStrategy(static_cast<Strategy>(7));
    RunFrames(1);
    const std::vector<std::string> errors = log.Errors();
    // Must be an ASSERT, because front() on an empty vector is undefined behaviour.
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Parameter 'strategy'"), std::string::npos) << errors.front();
    EXPECT_EQ(follower->TargetTransform(), nullptr);
}

}  // namespace
}  // namespace Tarsk::Utils::TransformTargetComponents
