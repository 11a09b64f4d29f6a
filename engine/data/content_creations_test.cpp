/*
 * Loads one record file and checks which types ContentCreations then reports as made.
 * TransitionSet holds transitions both by value and through a shared pointer, so one file passes
 * through both ways the reader notes a type. The set of made types outlives a test, so it is
 * emptied before and after each.
 */
#include "engine/data/content_creations.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animation_transition.h"
#include "engine/data/asset_database.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/content_root_fixture.h"

namespace Smeltry {
namespace {

// Transitions as animation records hold them: two by value, one by its base type.
class TransitionSet : public Asset {
    SMELTRY_TYPE(TransitionSet, Asset)

  public:
    static void Describe(TypeBuilder<TransitionSet>& t) {
        t.Field("clip", &TransitionSet::clip);
        t.Field("linear", &TransitionSet::linear);
        t.Field("any", &TransitionSet::any);
    }
    ClipTransition clip;
    LinearMixerTransition linear;
    std::shared_ptr<AnimationTransition> any;
};

class ContentCreationsTest : public Testing::ContentRootFixture {
  protected:
    void SetUp() override {
        ContentRootFixture::SetUp();
        TypeRegistry::Instance().Register<TransitionSet>();
        ContentCreations::Forget();
    }
    void TearDown() override {
        ContentCreations::Forget();
        ContentRootFixture::TearDown();
    }
    // A type the registry does not know counts as not made, which spares the callers a null check.
    static bool Made(const TypeInfo* type) { return type != nullptr && ContentCreations::WasMade(*type); }
};

TEST_F(ContentCreationsTest, ARecordHeldByValueIsMadeByTheFileThatFillsItInAndNotByOneThatLeavesItOut) {
    const TypeRegistry& registry = TypeRegistry::Instance();
    // "clip" is noted as a value the file fills in, and "any" by its type name even though its
    // fields are empty. "linear" has no key, so the reader never visits that field and its type
    // stays out of the set.
    Write("Set.asset.json",
          R"({"type": "TransitionSet", "fields": {"clip": {"fadeDuration": 0.1},
              "any": {"type": "DirectionalMixerTransition", "fields": {}}}})");
    ASSERT_NE(AssetDatabase::LoadAtPath("Set.asset.json"), nullptr);

    EXPECT_TRUE(Made(registry.Find<TransitionSet>()));
    EXPECT_TRUE(Made(registry.Find<ClipTransition>())) << "the file fills in the clip transition it holds";
    EXPECT_TRUE(Made(registry.Find<DirectionalMixerTransition>())) << "one named by its type";
    EXPECT_FALSE(Made(registry.Find<LinearMixerTransition>())) << "the file leaves the mixer at its default";
}

}  // namespace
}  // namespace Smeltry
