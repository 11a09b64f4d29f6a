/*
 * Checks that destroying a player while its start-up coroutine still waits for the mapping also
 * ends that coroutine.
 */
#include "core/input/input_player.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input_mapping.h"
#include "engine/testing/engine_fixture.h"

namespace Grimhollow::Core::Input {
namespace {

class InputPlayerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(InputPlayerTest, APlayerGoneBeforeTheMappingIsReadyIsNeverResumed) {
    auto player = std::make_unique<InputPlayer>(0);
    RunFrames(2);
    EXPECT_FALSE(player->IsInitialized()) << "it waits for the input mapping";
    player.reset();
    Smeltry::Input::InputMapping::Start(Smeltry::Input::InputMappingConfig::Load("Input/InputMapping.json"));
    RunFrames(2);  // its wait would resume now, into the freed player
    // A count of zero shows that the wait was dropped together with the player, not merely left
    // pending.
    EXPECT_EQ(Smeltry::Scheduler::FlowCount(), 0u);
}

}  // namespace
}  // namespace Grimhollow::Core::Input
