/*
 * Tests Instantiate on a template loaded from content and on a live object. In both, references
 * into the original must lead into the copy and the rest must stay where they point. The checks
 * also cover what is copied and what is shared, and when the copies wake.
 */
#include "engine/scene/instantiate.h"

#include <gtest/gtest.h>

#include "engine/data/content_test_support.h"
#include "engine/data/resources.h"
#include "engine/object/exceptions.h"
#include "engine/scene/object_queries.h"
#include "engine/scene/scene_manager.h"

namespace Smeltry::ContentTest {
namespace {

class InstantiateTest : public ContentFixture {
  protected:
    void SetUp() override {
        ContentFixture::SetUp();
        Write("Game/Configs/Rifle.asset.json", R"({"type": "WeaponConfig", "fields": {"rounds": 8}})");
        // The two turrets refer to each other, so whichever is copied first points at one not yet
        // made. The wing is inactive, to show that the flag is copied and holds back Awake.
        Write("Resources/Twin.template.json", R"({"root": {
            "name": "Twin", "tag": "Enemy", "layer": 4, "transform": {"position": [1, 2, 3]},
            "components": [{"type": "Turret", "id": "lead", "fields": {
                "ammo": 5, "muzzle": {"ref": "muzzle"}, "partner": {"ref": "wing"},
                "weapon": {"path": "Game/Configs/Rifle.asset.json"},
                "effects": [{"type": "Burn", "fields": {"power": 2, "seconds": 0.5}}]}}],
            "children": [
                {"name": "Muzzle", "id": "muzzle"},
                {"name": "Wing", "active": false,
                 "components": [{"type": "Turret", "id": "wing", "fields": {"partner": {"ref": "lead"}}}]}
            ]}})");
    }
};

TEST_F(InstantiateTest, CloneOfATemplatePointsIntoItselfAndSharesOutsideReferences) {
    Trellin* twin = Resources::Load<Trellin>("Twin");
    ASSERT_NE(twin, nullptr) << ::testing::PrintToString(log.Errors());
    EXPECT_TRUE(FindObjectsOfType<Turret>(true).empty()) << "templates are outside every scene";
    EXPECT_EQ(twin->GetComponent<Turret>()->awakeCalls, 0) << "a template never wakes";

    Trellin* parent = Trellin::Create("Parent");
    // Moved off the origin, so keeping the local pose differs from keeping the world one: the
    // clone must read (1, 2, 3) locally.
    parent->GetTransform()->SetLocalPosition({10, 0, 0});
    Trellin* a = Instantiate(twin, parent->GetTransform());
    Trellin* b = Instantiate(twin);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(a->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3)) << "placed in the parent's local space";
    EXPECT_EQ(b->GetScene(), SceneManager::GetActiveScene());

    // Both clones come from one template, so the second pass also shows that the first left the
    // template intact.
    for (Trellin* clone : {a, b}) {
        auto* lead = clone->GetComponent<Turret>();
        // Children are copied in order: the muzzle is 0 and the wing is 1.
        Trellin* muzzle = clone->Children()[0].get();
        Trellin* wing = clone->Children()[1].get();
        auto* wingTurret = wing->GetComponent<Turret>();
        EXPECT_EQ(clone->Tag(), "Enemy");
        EXPECT_EQ(clone->Layer(), 4);
        EXPECT_FALSE(wing->ActiveSelf());
        EXPECT_EQ(lead->ammo, 5);
        EXPECT_EQ(lead->muzzle.Get(), muzzle);
        EXPECT_EQ(lead->partner.Get(), wingTurret);
        EXPECT_EQ(wingTurret->partner.Get(), lead);
        EXPECT_EQ(lead->weapon.Get(), twin->GetComponent<Turret>()->weapon.Get()) << "assets are shared";
        ASSERT_EQ(lead->effects.size(), 1u);
        EXPECT_NE(lead->effects[0], twin->GetComponent<Turret>()->effects[0]) << "records are copied";
        // The list's element type is a base; the cast succeeds only if the record was made by its
        // runtime type.
        auto* burn = dynamic_cast<Burn*>(lead->effects[0].get());
        ASSERT_NE(burn, nullptr);
        EXPECT_FLOAT_EQ(burn->seconds, 0.5f);
        EXPECT_EQ(lead->awakeCalls, 1);
        EXPECT_EQ(lead->partnerAmmoAtAwake, 0) << "fields are set before anything wakes";
        // The wing was never active, so its turret has not woken, yet its fields above are already
        // set.
        EXPECT_EQ(wingTurret->awakeCalls, 0);
    }
    // Had both clones kept the template's muzzle, the two would be equal.
    EXPECT_NE(a->GetComponent<Turret>()->muzzle.Get(), b->GetComponent<Turret>()->muzzle.Get());
}

// One reference leads out of the object and one back to it, so the same copy must keep the first
// and redirect the second.
TEST_F(InstantiateTest, CloneOfALiveObjectKeepsReferencesOutsideIt) {
    Trellin* outside = Trellin::Create("Outside");
    Trellin* original = Trellin::Create("Original");
    auto* turret = original->AddComponent<Turret>();
    turret->shell = outside;
    turret->muzzle = original;
    turret->stock = {{"shells", 3}};
    // Cloning by component copies the whole object and gives the matching turret.
    auto* clone = Instantiate(turret);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, turret);
    EXPECT_EQ(clone->shell.Get(), outside);
    EXPECT_EQ(clone->muzzle.Get(), clone->GetTrellin());
    EXPECT_EQ(clone->stock, turret->stock);
    // The original woke when it was added, so a count carried over by the copy would read 2 here.
    EXPECT_EQ(clone->awakeCalls, 1);
    // Null is refused before the copying starts, so it throws where a failed copy would log and
    // give null.
    EXPECT_THROW(Instantiate(static_cast<Trellin*>(nullptr)), ArgumentNullException);
}

}  // namespace
}  // namespace Smeltry::ContentTest
