#include <gtest/gtest.h>

#include <vector>

#include "combat/guns/gun_test_support.h"
#include "engine/data/resources.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "mission/loot/loot_nodes.h"

namespace Grimhollow::Gameplay::Loot {
namespace {

// The currency pickup as the loot service takes it from the content library, held still in the
// line of a gun firing along +Z, as a pickup hangs for a moment at the top of its burst.
class CurrencyLootNodeTemplateTest : public Weapons::Testing::GunFixture {
  protected:
    void SetUp() override {
        GunFixture::SetUp();
        gun = MakeGun(GunConfig(9, MagazineTemplate(7), 3,
                                R"({"gunStats": {"damage": 40}, "bulletSpeed": {"from": 250, "to": 250}})"));
    }

    Weapons::Testing::TestGun* gun = nullptr;
};

TEST_F(CurrencyLootNodeTemplateTest, AShotCollectsThePickupAsAHit) {
    const Smeltry::Trellin* original = Smeltry::Resources::Load<Smeltry::Trellin>("Loot/CurrencyLoot");
    ASSERT_NE(original, nullptr);
    Smeltry::Trellin* pickup = Smeltry::Instantiate(original);
    pickup->GetTransform()->SetPosition({0.0f, 0.0f, 2.0f});
    pickup->SetActive(true);
    auto* node = pickup->GetComponent<CurrencyLootNode>();
    ASSERT_NE(node, nullptr);
    std::vector<bool> collected;
    Keep(node->OnCollected.Add([&collected](AbstractLootNode*, bool isHit) { collected.push_back(isHit); }));

    RunFrames(1);
    Press(gun);
    RunFrames(3);
    EXPECT_EQ(collected, std::vector<bool>{true}) << "collected once, by the shot";
}

}  // namespace
}  // namespace Grimhollow::Gameplay::Loot
