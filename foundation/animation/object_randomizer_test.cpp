/*
 * Wakes a randomizer over three variants and counts how many stay active, then wakes one with no
 * options and expects no effect and no log entries.
 */
#include "foundation/animation/object_randomizer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils {
namespace {

class ObjectRandomizerTest : public Smeltry::Testing::EngineFixture {};

TEST_F(ObjectRandomizerTest, ShowsExactlyOneOption) {
    // The draw is random, so several rounds make a wrong bound or a second active variant likelier
    // to show.
    for (int round = 0; round < 10; ++round) {
        std::vector<Smeltry::Trellin*> variants;
        auto* host = Smeltry::Trellin::Create("crate");
        host->SetActive(false);  // options are set before the component wakes, as content does
        for (int i = 0; i < 3; ++i)
            variants.push_back(Smeltry::Trellin::Create("variant", host->GetTransform()));
        auto* randomizer = host->AddComponent<ObjectRandomizer>();
        for (auto* v : variants) randomizer->options.emplace_back(v);
        // Activation runs Awake, which makes the choice before the count below.
        host->SetActive(true);
        int shown = 0;
        for (auto* v : variants) shown += v->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(ObjectRandomizerTest, EmptyOptionsDoNothing) {
    auto* host = Smeltry::Trellin::Create("crate");
    host->AddComponent<ObjectRandomizer>();
    EXPECT_TRUE(host->ActiveSelf());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace Tarsk::Utils
