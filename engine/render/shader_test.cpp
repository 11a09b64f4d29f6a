/*
 * Exercises the global shader values through the public calls: separate storage per kind,
 * defaults, overwriting, and the handling of ids that were never handed out. The values outlast a
 * test, so each test uses property names of its own.
 */
#include "engine/render/shader.h"

#include <gtest/gtest.h>

#include "engine/object/exceptions.h"
#include "engine/testing/allocation_counter.h"

namespace Smeltry {
namespace {

TEST(ShaderTest, GlobalValuesAreKeptPerKindAndReadTheirDefaultsUntilSet) {
    const int radius = Shader::PropertyToID("Test_Radius");
    const int tint = Shader::PropertyToID("Test_Tint");
    EXPECT_EQ(Shader::GetGlobalFloat(tint), 0.0f);
    EXPECT_EQ(Shader::GetGlobalInt(tint), 0);
    EXPECT_EQ(Shader::GetGlobalVector(tint), glm::vec4(0.0f));
    EXPECT_EQ(Shader::GetGlobalColor(tint), Color::clear());

    Shader::SetGlobalFloat(radius, 200.0f);
    Shader::SetGlobalInt(radius, 1);
    Shader::SetGlobalVector(radius, glm::vec4(1, 2, 3, 0));
    Shader::SetGlobalColor(tint, Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f));
    // A second write must replace the first float and leave the int and vector under the same id
    // alone.
    Shader::SetGlobalFloat(radius, 150.0f);

    EXPECT_EQ(Shader::GetGlobalFloat(radius), 150.0f);
    EXPECT_EQ(Shader::GetGlobalInt(radius), 1);
    EXPECT_EQ(Shader::GetGlobalVector(radius), glm::vec4(1, 2, 3, 0));
    // No colour was written for this id, though the colour table may already reach past it because
    // of the other name.
    EXPECT_EQ(Shader::GetGlobalColor(radius), Color::clear());
    EXPECT_EQ(Shader::GetGlobalColor(tint), Color(1.0f, 0.921568632f, 0.0156862754f, 1.0f));
    EXPECT_EQ(Shader::GetGlobalFloat(tint), 0.0f);
}

TEST(ShaderTest, AGlobalIsRewrittenWithoutAllocatingAndOnlyHandedOutIdsAreTaken) {
    const int alpha = Shader::PropertyToID("Test_Alpha");
    // The first write may grow the table, so it has to come before the counter starts.
    Shader::SetGlobalFloat(alpha, 0.0f);
    Testing::AllocationCounter allocations;
    for (int i = 0; i < 10; ++i) Shader::SetGlobalFloat(alpha, static_cast<float>(i) / 10.0f);
    EXPECT_EQ(allocations.Allocations(), 0u);

    const int unknown = Shader::PropertyToID("Test_Last") + 1000;
    for (const int id : {0, -1, unknown}) {
        EXPECT_THROW(Shader::SetGlobalFloat(id, 1.0f), ArgumentOutOfRangeException) << id;
        // Reads of a refused id do not throw; they give the default.
        EXPECT_EQ(Shader::GetGlobalFloat(id), 0.0f) << id;
    }
}

}  // namespace
}  // namespace Smeltry
