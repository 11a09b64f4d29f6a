/*
 * Tests the inventory's collection, lookups, skin sets and default contents, then the wallet by
 * itself. Some cases fill an empty Inventory by hand, while those that need gun and perk
 * configurations call StartUpContent first and build from content.
 */
#include "core/save/inventory.h"

#include <gtest/gtest.h>

#include "core/save/save_test_support.h"

namespace Grimhollow::Save {
namespace {

class InventoryTest : public Testing::SaveFixture {};

TEST_F(InventoryTest, ACollectibleIsAddedOnceAndASecondTimeFailsNamingIt) {
    Inventory inventory;
    inventory.AddItemToCollection(CollectionItem::TeddyBear);
    EXPECT_TRUE(inventory.IsItemInCollection(CollectionItem::TeddyBear));
    EXPECT_FALSE(inventory.IsItemInCollection(CollectionItem::Bong));
    try {
        inventory.AddItemToCollection(CollectionItem::TeddyBear);
        FAIL() << "a second TeddyBear was accepted";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Cannot add TeddyBear to collection, it's already been collected");
    }
    // The refused second add must not have changed the list.
    EXPECT_EQ(inventory.CollectionItems().size(), 1u);
}

TEST_F(InventoryTest, FindsTheFirstItemOfAKindInListOrder) {
    Inventory inventory;
    auto first = std::make_shared<GunInventoryItem>(4);
    // A perk sits ahead of the guns, so FindGun has to pass over an item of another type before it
    // reaches the first gun 4.
    inventory.AddItem(std::make_shared<PerkInventoryItem>(Config::PerkType::ExtraMag));
    inventory.AddItem(first);
    inventory.AddItem(std::make_shared<GunInventoryItem>(4));
    inventory.AddItem(std::make_shared<GunSkinSetInventoryItem>(4, std::vector<int>{0}));
    // Compares pointers, because both guns have id 4 and only identity tells which one was
    // returned.
    EXPECT_EQ(inventory.FindGun(4), first);
    EXPECT_FALSE(inventory.HasGun(9));
    EXPECT_NE(inventory.FindPerk(Config::PerkType::ExtraMag), nullptr);
    EXPECT_EQ(inventory.FindPerk(Config::PerkType::Silence), nullptr);
    std::shared_ptr<GunSkinSetInventoryItem> set;
    ASSERT_TRUE(inventory.TryGetGunSkinSet(4, set));
    // The set found one line earlier is still in the variable, so this shows that a failed lookup
    // clears it.
    EXPECT_FALSE(inventory.TryGetGunSkinSet(5, set));
    EXPECT_EQ(set, nullptr);
    EXPECT_FALSE(inventory.HasAnySkinUnlocked()) << "skin 0 alone is no unlocked skin";
}

TEST_F(InventoryTest, ASkinSetStartsWithSkinZeroAndKeepsEachSkinOnce) {
    StartUpContent();
    std::shared_ptr<GunSkinSetInventoryItem> set;
    Inventory inventory;
    inventory.InitializeDefaultInventory(content);
    ASSERT_TRUE(inventory.TryGetGunSkinSet(1, set));
    EXPECT_EQ(set->UnlockedSkinIds(), std::vector<int>{0});
    // Unlocked twice on purpose: the second call must leave the list at two entries. Skin 1 stays
    // locked, since an unlock does not include lower indexes.
    set->UnlockGunSkin(2);
    set->UnlockGunSkin(2);
    EXPECT_EQ(set->UnlockedSkinIds(), (std::vector<int>{0, 2}));
    EXPECT_TRUE(set->HasSkinUnlocked(2));
    EXPECT_FALSE(set->HasSkinUnlocked(1));
    EXPECT_TRUE(inventory.HasAnySkinUnlocked());
}

TEST_F(InventoryTest, TheDefaultInventoryHoldsTheStartingGunsPerksAndOneSkinSetPerGun) {
    StartUpContent();
    Inventory inventory;
    inventory.InitializeDefaultInventory(content);
    inventory.InitializeDefaultInventory(content);  // a second run adds guns again but no skin set
    int guns = 0;
    int sets = 0;
    for (const auto& item : inventory.Items()) {
        guns += std::dynamic_pointer_cast<GunInventoryItem>(item) ? 1 : 0;
        sets += std::dynamic_pointer_cast<GunSkinSetInventoryItem>(item) ? 1 : 0;
    }
    // Three guns start unlocked and each run adds them, so two runs give 3 * 2 = 6. The four skin
    // sets come from the first run alone, one for each gun, locked ones included.
    EXPECT_EQ(guns, 6);
    EXPECT_EQ(sets, 4);
}

TEST_F(InventoryTest, CollectedLootGoesIntoTheWallet) {
    Inventory inventory;
    inventory.AddCollectedLoot(40);
    EXPECT_EQ(inventory.CurrencyAmount(), 40);
}

class CurrencyWalletTest : public ::testing::Test {};

TEST_F(CurrencyWalletTest, NeverGoesBelowZeroAndRaisesOnEveryAdjustment) {
    struct Case {
        int start;
        int adjust;
        int expected;
    };
    // The rows cover a debt cut to zero, a change of 0, a plain gain, a loss from an empty wallet
    // and a sum over the int limit: 2147483600 + 1000 is 2147484600, which is held at 2147483647.
    const Case cases[] = {
        {30, -50, 0}, {30, 0, 30}, {30, 15, 45}, {0, -1, 0}, {2147483600, 1000, 2147483647}};
    for (const Case& c : cases) {
        CurrencyWallet wallet;
        // A new wallet is brought to its start amount through Adjust as well, so the listener is
        // added after that call and counts just the adjustment under test.
        wallet.Adjust(c.start);
        int raised = 0;
        auto subscription = wallet.OnChanged.Add([&raised] { ++raised; });
        wallet.Adjust(c.adjust);
        EXPECT_EQ(wallet.Amount(), c.expected) << c.start << " + " << c.adjust;
        // One call per adjustment is expected even in the rows where the amount does not move,
        // such as 30 + 0.
        EXPECT_EQ(raised, 1);
    }
    CurrencyWallet empty;
    EXPECT_TRUE(empty.CanAfford(0));
    EXPECT_FALSE(empty.CanAfford(1));
}

}  // namespace
}  // namespace Grimhollow::Save
