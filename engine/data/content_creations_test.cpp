#include "engine/data/content_creations.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/data/asset_database.h"
#include "engine/data/content_test_support.h"

namespace Smeltry::ContentTest {
namespace {

// An effect of the Effect family that a record can hold in place as well as by its base.
struct Frost : Effect {
    SMELTRY_TYPE(Frost, Effect)

  public:
    float slow = 0.0f;
    static void Describe(TypeBuilder<Frost>& t) { t.Field("slow", &Frost::slow); }
};
class ArmouryConfig : public Asset {
    SMELTRY_TYPE(ArmouryConfig, Asset)

  public:
    Frost frost;
    std::shared_ptr<Effect> extra;
    static void Describe(TypeBuilder<ArmouryConfig>& t) {
        t.Field("frost", &ArmouryConfig::frost);
        t.Field("extra", &ArmouryConfig::extra);
    }
};

class ContentCreationsTest : public ContentFixture {
  protected:
    void SetUp() override {
        ContentFixture::SetUp();
        auto& registry = TypeRegistry::Instance();
        registry.Register<Frost>();
        registry.Register<ArmouryConfig>();
    }
};

// A record the file writes out counts as made whether its owner holds it in place or by its base
// type; one the file never writes does not.
TEST_F(ContentCreationsTest, NotesTheRecordsAFileWritesHeldInPlaceOrByTheirBase) {
    const auto& registry = TypeRegistry::Instance();
    const struct {
        const char* name;
        const char* fields;
        bool frostMade;
        bool burnMade;
    } cases[] = {
        {"InPlace", R"({"frost": {"slow": 0.5}})", true, false},
        {"ByBase", R"({"extra": {"type": "Burn", "fields": {"seconds": 2}}})", false, true},
        {"Neither", R"({})", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ContentCreations::Forget();
        const std::string file = std::string(c.name) + ".asset.json";
        Write(file, std::string(R"({"type": "ArmouryConfig", "fields": )") + c.fields + "}");
        ASSERT_NE(AssetDatabase::LoadAtPath(file), nullptr);
        EXPECT_EQ(ContentCreations::WasMade(*registry.Find<Frost>()), c.frostMade);
        EXPECT_EQ(ContentCreations::WasMade(*registry.Find<Burn>()), c.burnMade);
    }
}

}  // namespace
}  // namespace Smeltry::ContentTest
