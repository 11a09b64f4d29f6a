#include "engine/object/block_pool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class BlockPoolTest : public Testing::EngineFixture {};

// Objects woken in play keep their blocks for as long as they live, so play after a load must find
// spares the load laid in, even when what was built before holds every spare block of a size.
TEST_F(BlockPoolTest, ASceneLoadLaysInSpareBlocksForWhatPlayBuildsFirst) {
    for (const std::size_t size : {std::size_t{24}, std::size_t{200}, std::size_t{480}}) {
        SCOPED_TRACE(size);
        std::vector<void*> held;
        held.reserve(2048);
        Testing::AllocationCounter counter;
        while (counter.Allocations() == 0) held.push_back(BlockPool::Take(size));
        SceneManager::CreateScene("Next", LoadSceneMode::Additive);
        counter.Reset();
        for (int i = 0; i < 300; ++i) held.push_back(BlockPool::Take(size));
        EXPECT_EQ(counter.Allocations(), 0u);
        for (void* block : held) BlockPool::Give(block, size);
    }
}

}  // namespace
}  // namespace Smeltry
