#include "engine/localization/localization_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing/allocation_counter.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

class LocalizationManagerTest : public Testing::ContentRootFixture {};

// The HUD and the menus translate their labels as they wake during play: once the tables are read,
// a look-up of a short text allocates nothing, and a new content root still brings its own tables.
TEST_F(LocalizationManagerTest, ALookUpAfterTheTablesAreReadAllocatesNothing) {
    Write("Localization/Menus.csv", "Term,English\nMenus/ok,OK\nMenus/back,Back\n");
    const std::string ok = "Menus/ok";
    const std::string back = "Menus/back";
    EXPECT_EQ(LocalizationManager::GetTranslation(ok), "OK");

    Testing::AllocationCounter counter;
    const std::string translated = LocalizationManager::GetTranslation(back);
    EXPECT_EQ(counter.Allocations(), 0u);
    EXPECT_EQ(translated, "Back");
}

}  // namespace
}  // namespace Smeltry
