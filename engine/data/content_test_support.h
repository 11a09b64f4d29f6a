/*
 * Gives the content tests a small family of reflected types and a fixture that runs the engine
 * over an empty content folder. Between them the types hold numbers, strings, an enum, a vector,
 * records, polymorphic pointers, lists, a map and references, so one turret can exercise many
 * kinds of field. A test writes its files with Write, loads them, then looks at the fields, the
 * call counters and CountObjects. A type's Describe decides what content can name; members left
 * out of it are there for the tests alone.
 */
#pragma once

// Types and a fixture shared by the content tests (included by *_test.cpp only).

#include <filesystem>
#include <fstream>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"
#include "engine/testing/temporary_directory.h"

namespace Smeltry::ContentTest {

// The names content uses are those in the RegisterEnum table of RegisterTypes, so a new enumerator
// needs an entry there too.
enum class Faction { Neutral = 0, Undead = 1, Living = 2 };

struct Damage {
    float amount = 0.0f;
    int kind = 0;
    static void Describe(TypeBuilder<Damage>& t) {
        t.Field("amount", &Damage::amount);
        // The bounds come from this description and not from the int: 3 is in range, 4 and -1 are
        // outside it.
        t.Field("kind", &Damage::kind).Min(0).Max(3);
    }
};

struct Effect {
    SMELTRY_TYPE(Effect, void)

  public:
    virtual ~Effect() = default;
    int power = 0;
    static void Describe(TypeBuilder<Effect>& t) { t.Field("power", &Effect::power); }
};
struct Burn : Effect {
    SMELTRY_TYPE(Burn, Effect)

  public:
    float seconds = 0.0f;
    // Only the type's own field is listed; power is found through the base that SMELTRY_TYPE
    // names, so a Burn can set both.
    static void Describe(TypeBuilder<Burn>& t) { t.Field("seconds", &Burn::seconds); }
};
// A record outside the Effect family: naming it where an Effect goes must be refused.
struct Loot {
    SMELTRY_TYPE(Loot, void)

  public:
    virtual ~Loot() = default;
    int coins = 0;
    static void Describe(TypeBuilder<Loot>& t) { t.Field("coins", &Loot::coins); }
};

class WeaponConfig : public Asset {
    SMELTRY_TYPE(WeaponConfig, Asset)

  public:
    int rounds = 0;
    std::string displayName;
    std::shared_ptr<Effect> effect;
    static void Describe(TypeBuilder<WeaponConfig>& t) {
        // The default of 0 lies below this minimum, so a config whose rounds were never set still
        // reads 0.
        t.Field("rounds", &WeaponConfig::rounds).Min(1);
        t.Field("displayName", &WeaponConfig::displayName);
        t.Field("effect", &WeaponConfig::effect);
    }
};

class Turret : public Cogwork {
    SMELTRY_TYPE(Turret, Cogwork)

  public:
    int ammo = 0;
    // No range is described for this one, so the width of the type is its only limit: 255 fits,
    // 256 does not.
    std::uint8_t priority = 0;
    float range = 0.0f;
    bool armed = false;
    Faction faction = Faction::Neutral;
    glm::vec3 aimOffset{0.0f};
    Damage damage;
    std::vector<std::shared_ptr<Effect>> effects;
    std::vector<int> bursts;
    std::map<std::string, int> stock;
    Ref<Trellin> muzzle;
    Ref<Turret> partner;
    Ref<WeaponConfig> weapon;
    Ref<Trellin> shell;

    // The counters stay out of Describe, so no content can set them and they count real calls
    // only.
    int awakeCalls = 0;
    int enableCalls = 0;
    // What the turret saw of its partner when it woke: its fields must all be set by then.
    int partnerAmmoAtAwake = -1;

    static void Describe(TypeBuilder<Turret>& t) {
        t.Field("ammo", &Turret::ammo).Min(0);
        t.Field("priority", &Turret::priority);
        t.Field("range", &Turret::range).Positive();
        t.Field("armed", &Turret::armed);
        t.Field("faction", &Turret::faction);
        t.Field("aimOffset", &Turret::aimOffset);
        t.Field("damage", &Turret::damage);
        t.Field("effects", &Turret::effects);
        t.Field("bursts", &Turret::bursts);
        t.Field("stock", &Turret::stock);
        t.Field("muzzle", &Turret::muzzle);
        t.Field("partner", &Turret::partner);
        t.Field("weapon", &Turret::weapon);
        t.Field("shell", &Turret::shell);
    }

  protected:
    void Awake() override {
        ++awakeCalls;
        // Without a partner the value stays -1, which cannot be mistaken for a partner's ammo,
        // described as at least 0.
        if (partner) partnerAmmoAtAwake = partner->ammo;
    }
    void OnEnable() override { ++enableCalls; }
};

// Runs in the fixture's SetUp, so tests sharing a process register the same types repeatedly.
// Effect comes in only as the base of Burn.
inline void RegisterTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Damage>();
    r.Register<Burn>();
    r.Register<Loot>();
    r.Register<WeaponConfig>();
    r.Register<Turret>();
    r.RegisterEnum<Faction>(
        {{Faction::Neutral, "Neutral"}, {Faction::Undead, "Undead"}, {Faction::Living, "Living"}});
}

// A fresh content root in a temporary folder for each test.
class ContentFixture : public Testing::EngineFixture {
  protected:
    ApplicationSettings MakeSettings() const override {
        ApplicationSettings s = EngineFixture::MakeSettings();
        s.contentPath = root_.string();
        return s;
    }
    // The folder comes first because MakeSettings reads root_; with the base started earlier, the
    // content path could still be empty.
    void SetUp() override {
        folder_ = std::make_unique<Testing::TemporaryDirectory>("smeltry_content");
        root_ = folder_->Path();
        EngineFixture::SetUp();
        RegisterTypes();
    }
    // Reverse order of SetUp: the engine is shut down while its content folder still exists.
    void TearDown() override {
        EngineFixture::TearDown();
        folder_.reset();
    }
    // Missing parent folders are made, so a nested relative path works. The temporary stream
    // closes at the end of the statement, so the text can be read back on return.
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::size_t CountObjects(Scene scene) {
        std::size_t n = 0;
        for (Trellin* root : scene.GetRootTrellins()) n += CountTree(root);
        return n;
    }
    // Counts the object itself and then its descendants: a root with two children, one of which
    // has a child, gives 4. The pointer must not be null.
    static std::size_t CountTree(const Trellin* t) {
        std::size_t n = 1;
        for (const auto& c : t->Children()) n += CountTree(c.get());
        return n;
    }

    std::unique_ptr<Testing::TemporaryDirectory> folder_;
    std::filesystem::path root_;
};

}  // namespace Smeltry::ContentTest
