#include "mission/session/loadout_service.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/save/loadout.h"
#include "core/save/save_game_data.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Gameplay {
namespace {

class LoadoutServiceTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Save::SaveGameData::ResetInstance();
    }
    void TearDown() override {
        Save::SaveGameData::ResetInstance();
        EngineFixture::TearDown();
    }
};

TEST_F(LoadoutServiceTest, KeepsTheLoadoutTheSaveHeldWhenItWasMade) {
    Save::SaveGameData* save = Save::SaveGameData::Instance();
    LoadoutService service;
    // An arcade run switches the save's loadout to the run's own; the service keeps the one it took.
    save->CurrentSessionData().ArcadeModeSessionData()->SetIsArcadeMode(true);
    ASSERT_NE(&save->Loadout(), &save->SavedLoadout());
    EXPECT_EQ(service.CurrentLoadout(), static_cast<Save::ILoadout*>(&save->SavedLoadout()));
}

TEST_F(LoadoutServiceTest, ALoadoutSetLaterReplacesItForEveryReader) {
    LoadoutService service;
    const ILoadoutService& reader = service;
    auto enforced = std::make_shared<Save::Loadout>();
    service.SetLoadout(enforced);
    EXPECT_EQ(reader.CurrentLoadout(), enforced.get());
    // The service keeps a loadout it was given alive.
    enforced.reset();
    EXPECT_NE(reader.CurrentLoadout(), nullptr);
}

}  // namespace
}  // namespace Grimhollow::Gameplay
