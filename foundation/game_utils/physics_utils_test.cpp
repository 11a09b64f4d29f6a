/*
 * Builds small scenes of boxes and bodies and checks the physics helpers on them: casts sorted by
 * distance, scans that stop at an accepted collider, and a body attached to a hand and let go
 * again. The scanner tests use a subclass that records the names it is shown and the outcome of
 * each scan. They call DistributedUpdate directly instead of waiting for the scheduler, so each
 * scan can be checked on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_test_support.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/math_assertions.h"
#include "foundation/game_utils/abstract_scanner.h"
#include "foundation/game_utils/physics_helper.h"
#include "foundation/game_utils/rigidbody_extension.h"
#include "foundation/game_utils/transform_utils.h"

namespace Grimhollow::Utils {
namespace {

using Smeltry::Testing::MakeBox;
using Smeltry::Testing::VecNear;

class PhysicsHelperTest : public Smeltry::Testing::EngineFixture {};

TEST_F(PhysicsHelperTest, CastsComeBackNearestFirst) {
    // Walls across the +Z axis at 5, 1 and 3 metres, made in that order.
    for (float z : {5.0f, 1.0f, 3.0f}) MakeBox("wall " + std::to_string(z), {0, 0, z}, {4, 4, 0.2f});
    Smeltry::RaycastHit* hits = nullptr;
    // The direction has length 2, yet the distances below are plain metres: its length must not
    // scale them.
    ASSERT_EQ(PhysicsHelper::RayCastAndSort(glm::vec3(0), glm::vec3(0, 0, 2), hits, 100.0f, ~0u), 3);
    // Each wall is 0.2 thick, so its near face lies 0.1 before its centre: 1 - 0.1 = 0.9, and
    // likewise 2.9 and 4.9.
    EXPECT_NEAR(hits[0].distance, 0.9f, 1e-3f);
    EXPECT_NEAR(hits[1].distance, 2.9f, 1e-3f);
    EXPECT_NEAR(hits[2].distance, 4.9f, 1e-3f);

    // This cast overwrites what the first pointer shows, so the ray distances had to be checked
    // before it.
    Smeltry::RaycastHit* sphereHits = nullptr;
    ASSERT_EQ(
        PhysicsHelper::SphereCastAndSort(Smeltry::Ray({0, 0, 0}, {0, 0, 1}), 0.25f, sphereHits, 100.0f, ~0u),
        3);
    EXPECT_LT(sphereHits[0].distance, sphereHits[1].distance);
    EXPECT_LT(sphereHits[1].distance, sphereHits[2].distance);
    EXPECT_EQ(sphereHits, hits) << "every cast shares one buffer";

    // A range of 2 reaches the face at 0.9 but not the one at 2.9. The cast along -Z points away
    // from all three walls.
    EXPECT_EQ(PhysicsHelper::RayCastAndSort(glm::vec3(0), glm::vec3(0, 0, 1), hits, 2.0f, ~0u), 1);
    EXPECT_EQ(PhysicsHelper::RayCastAndSort(glm::vec3(0), glm::vec3(0, 0, -1), hits, 100.0f, ~0u), 0);
}

// Accepts the collider whose object carries a given name, and notes what it saw.
class NamedScanner : public AbstractScanner {
  public:
    std::string wanted;
    std::vector<std::string> seen;
    std::vector<bool> outcomes;
    void Configure(float radius, int count) {
        scanningRadius = radius;
        resultCount = count;
    }

  protected:
    bool ProcessScanResult(Smeltry::Collider* collider) override {
        // Noted before the comparison, so an accepted collider is in the list too.
        seen.push_back(collider->GetTrellin()->Name());
        return collider->GetTrellin()->Name() == wanted;
    }
    void OnPostScan(bool success) override { outcomes.push_back(success); }
};

class AbstractScannerTest : public Smeltry::Testing::EngineFixture {
  protected:
    NamedScanner* MakeScanner(float radius, int count) {
        Smeltry::Trellin* object = Smeltry::Trellin::Create("scanner");
        // Inactive while the component is added, so Configure can set the count before Awake sizes
        // the buffer from it.
        object->SetActive(false);
        auto* scanner = object->AddComponent<NamedScanner>();
        scanner->Configure(radius, count);
        object->SetActive(true);
        return scanner;
    }
};

TEST_F(AbstractScannerTest, ProcessesAtMostItsBufferAndStopsAtTheFirstAccepted) {
    // Six boxes with centres from 0 to 0.5 all lie within the radius of 2, one more than the five
    // buffer slots.
    for (int i = 0; i < 6; ++i)
        MakeBox("box " + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0}, {0.2f, 0.2f, 0.2f});
    auto* scanner = MakeScanner(2.0f, 5);
    scanner->wanted = "nothing";
    scanner->DistributedUpdate();
    EXPECT_EQ(scanner->seen.size(), 5u);
    EXPECT_EQ(scanner->outcomes, (std::vector<bool>{false}));

    scanner->seen.clear();
    scanner->outcomes.clear();
    // Finds out which box comes second. The test assumes no particular order from physics, only
    // that an unchanged scene gives the same order again in the next scan.
    scanner->DistributedUpdate();
    const std::string second = scanner->seen.at(1);
    scanner->seen.clear();
    scanner->outcomes.clear();
    scanner->wanted = second;
    scanner->DistributedUpdate();
    EXPECT_EQ(scanner->seen.size(), 2u) << "the third collider is never seen";
    EXPECT_EQ(scanner->outcomes, (std::vector<bool>{true}));
}

TEST_F(AbstractScannerTest, ScansOnlyWhileEnabled) {
    auto* scanner = MakeScanner(1.0f, 5);
    EXPECT_GE(scanner->UpdateQueueIndex(), 0);
    scanner->SetEnabled(false);
    EXPECT_EQ(scanner->UpdateQueueIndex(), -1);
    // A direct call bypasses the scheduler, so this exercises the scan's own enabled check; no
    // outcome is recorded because the post-scan step is skipped too.
    scanner->DistributedUpdate();
    EXPECT_TRUE(scanner->outcomes.empty());
    scanner->SetEnabled(true);
    EXPECT_GE(scanner->UpdateQueueIndex(), 0);
    scanner->DistributedUpdate();
    EXPECT_EQ(scanner->outcomes, (std::vector<bool>{false})) << "nothing found is a failed scan";
}

class RigidbodyExtensionTest : public Smeltry::Testing::EngineFixture {};

TEST_F(RigidbodyExtensionTest, AttachHoldsTheBodyAndDetachHandsItBack) {
    Smeltry::Trellin* hand = Smeltry::Trellin::Create("hand");
    hand->GetTransform()->SetPosition({1, 2, 3});
    auto* magazine = MakeBox("magazine", {0, 5, 0})->GetTrellin()->AddComponent<Smeltry::Rigidbody>();
    // Gives the body a fall, so that the zero velocity expected after attaching is a real change.
    magazine->SetVelocity({0, -3, 0});

    RigidbodyExtension::Attach(magazine, hand->GetTransform());
    EXPECT_EQ(magazine->GetTransform()->Parent(), hand->GetTransform());
    EXPECT_TRUE(VecNear(magazine->GetTransform()->Position(), {0, 5, 0})) << "world pose kept";
    EXPECT_TRUE(magazine->isKinematic());
    EXPECT_FALSE(magazine->detectCollisions());
    EXPECT_TRUE(VecNear(magazine->velocity(), {0, 0, 0}));

    // Moving the hand from (1, 2, 3) to the origin carries its child along by (-1, -2, -3), so the
    // magazine goes from (0, 5, 0) to (-1, 3, -3).
    hand->GetTransform()->SetPosition({0, 0, 0});
    RigidbodyExtension::Detach(magazine);
    EXPECT_EQ(magazine->GetTransform()->Parent(), nullptr);
    EXPECT_TRUE(VecNear(magazine->GetTransform()->Position(), {-1, 3, -3}));
    EXPECT_FALSE(magazine->isKinematic());
    EXPECT_TRUE(magazine->detectCollisions());
    // The fall it had before attaching is not given back; the body starts again from rest.
    EXPECT_TRUE(VecNear(magazine->velocity(), {0, 0, 0}));

    TransformUtils::DetatchFromParent(magazine->GetTransform());  // already a root: nothing happens
    EXPECT_EQ(magazine->GetTransform()->Parent(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Utils
