#include "engine/runtime/object.h"

#include <gtest/gtest.h>

#include "engine/runtime/ref.h"
#include "engine/runtime/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

class RefTest : public Testing::EngineFixture {};

TEST_F(RefTest, ReadsNullAfterTheObjectIsDestroyed) {
    Trellin* t = Trellin::Create("a");
    Ref<Trellin> ref(t);
    EXPECT_EQ(ref.Get(), t);
    Object::Destroy(t);
    EXPECT_EQ(ref.Get(), t) << "destruction is deferred to the end of the frame";
    RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace Smeltry
