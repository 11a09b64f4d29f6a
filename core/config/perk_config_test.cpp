/*
 * Loads a perk asset from JSON written in the test and checks that each field in it reaches its
 * getter. It then pins two facts about the perk enumeration itself: the name registered for one
 * value and the number behind another.
 */
#include "core/config/perk_config.h"

#include <gtest/gtest.h>

#include "core/config/config_test_support.h"

namespace Grimhollow::Config {
namespace {

class PerkConfigTest : public Testing::ConfigFixture {};

TEST_F(PerkConfigTest, LoadsEveryFieldWithEnumerationsByNameOrNumber) {
    // unlockStrategy is given as the number 2 and perkType as a name, so one asset covers both
    // spellings.
    const auto* perk = Load<PerkConfig>("Perks/ExtraMag.asset.json", R"({"type": "PerkConfig", "fields": {
        "displayName": "Extra Mag", "perkDescription": "Carry more", "perkDescriptionLocalisationId": "Perks/ExtraMag",
        "perkBriefDescription": "More magazines", "perkUnlockDescription": "Finish a task",
        "unlockStrategy": 2, "perkType": "ExtraMag"}})");
    // A failed load must stop the test here, since the lines below dereference the pointer.
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->DisplayName(), "Extra Mag");
    EXPECT_EQ(perk->PerkDescription(), "Carry more");
    EXPECT_EQ(perk->PerkDescriptionLocalisationId(), "Perks/ExtraMag");
    EXPECT_EQ(perk->PerkBriefDescription(), "More magazines");
    EXPECT_EQ(perk->PerkUnlockDescription(), "Finish a task");
    EXPECT_EQ(perk->UnlockStrategy(), UnlockStrategy::CustomUnlock);
    EXPECT_EQ(perk->PerkType(), PerkType::ExtraMag);
    EXPECT_EQ(Smeltry::TypeRegistry::Instance().EnumName(PerkType::DunderkinTime), "DunderkinTime");
    EXPECT_EQ(static_cast<int>(PerkType::Silence), 17);
}

}  // namespace
}  // namespace Grimhollow::Config
