/*
 * Tests the pool against a running engine fixture, using a small prefab with one handler on its
 * root and another on an inactive child. Both handlers write to a shared journal, so a test can
 * check which instance was called and in what order. Numbered names the copies #0, #1 and so on as
 * Fill makes them. The remaining tests cover misuse, failed copies, effects that return by
 * themselves, and allocations.
 */
#include "foundation/pooling/prefab_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"
#include "foundation/pooling/pooled_particle_system.h"

namespace Tarsk::Utils::Pooling {
namespace {

// The engine makes the handler instances, so they reach the fixture's notes through this global.
// They dereference it unchecked: it must be set whenever an instance is handed out or returned.
std::vector<std::string>* journal = nullptr;

class Impact : public Smeltry::Cogwork,
               public IPooledObjectCreatedHandler,
               public IPooledObjectReturnedHandler {
    SMELTRY_TYPE(Impact, Smeltry::Cogwork)
  public:
    void HandlePooledObjectCreated() override { journal->push_back("created " + Name()); }
    void HandlePooledObjectReturned() override { journal->push_back("returned " + Name()); }
};
// A handler further down the instance's hierarchy, on an inactive child.
class Decal : public Smeltry::Cogwork, public IPooledObjectCreatedHandler {
    SMELTRY_TYPE(Decal, Smeltry::Cogwork)
  public:
    void HandlePooledObjectCreated() override { journal->push_back("decal " + Name()); }
};

class PrefabPoolTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = Smeltry::TypeRegistry::Instance();
        registry.Register<Impact>();
        registry.Register<Decal>();
        registry.Register<Grimhollow::Utils::PooledParticleSystem>();
        journal = &notes;
        auto* object = Smeltry::Trellin::Create("impact");
        prefab = object->AddComponent<Impact>();
        // The child is inactive on purpose: its handler is found only if Fill searches inactive
        // objects too.
        auto* child = Smeltry::Trellin::Create("decal", object->GetTransform());
        child->AddComponent<Decal>();
        child->SetActive(false);
    }
    // The pool goes first, while the engine that its instances belong to is still up. The journal
    // is cleared last, after anything that could write to it.
    void TearDown() override {
        pool.Destroy();
        EngineFixture::TearDown();
        journal = nullptr;
    }
    // Names each instance as it is made, so the journal tells them apart.
    std::shared_ptr<PrefabPoolConfig> Numbered(bool recycle = true) {
        auto config = std::make_shared<PrefabPoolConfig>();
        config->AllowRecyclingOfActiveInstance = recycle;
        // OnInstantiated runs once per copy, so made also counts how many copies exist. Only the
        // root object is renamed; the child stays "decal", hence the entry "decal decal" in the
        // journal.
        config->OnInstantiated = [this](Smeltry::Component* c) {
            c->GetTrellin()->SetName("#" + std::to_string(made++));
        };
        return config;
    }

    PrefabPool pool;
    Impact* prefab = nullptr;
    std::vector<std::string> notes;
    int made = 0;
};

TEST_F(PrefabPoolTest, HandsOutTheOldestFreeInstanceAndTakesItBackAtTheEnd) {
    pool.RegisterPrefab(prefab, 3, Numbered());
    Impact* a = pool.Create(prefab);
    Impact* b = pool.Create(prefab);
    EXPECT_EQ(a->Name(), "#0");
    EXPECT_EQ(b->Name(), "#1");
    EXPECT_TRUE(a->GetTrellin()->ActiveSelf());
    // With #0 and #1 out, the free list is [#2]. Returning a gives [#2, #0] and returning b gives
    // [#2, #0, #1], the order expected below.
    pool.Return(a);
    EXPECT_FALSE(a->GetTrellin()->ActiveSelf());
    pool.Return(b);
    EXPECT_EQ(pool.Create(prefab)->Name(), "#2");
    EXPECT_EQ(pool.Create(prefab)->Name(), "#0");
    EXPECT_EQ(pool.Create(prefab)->Name(), "#1");
    EXPECT_EQ(made, 3) << "handing out makes nothing";
    // Handlers on the instance and on its inactive child were found once, when it was made.
    EXPECT_EQ(notes[0], "created #0");
    EXPECT_EQ(notes[1], "decal decal");
}

TEST_F(PrefabPoolTest, WhenDryItRecyclesTheOldestHandedOutInstance) {
    pool.RegisterPrefab(prefab, 2, Numbered());
    pool.Create(prefab);
    pool.Create(prefab);
    // Drops the entries of the first two loans, so that the comparison covers just the recycling
    // call.
    notes.clear();
    Impact* again = pool.Create(prefab);
    EXPECT_EQ(again->Name(), "#0");
    // A recycled instance goes through a full return before it is handed out again, so its
    // handlers can reset their state.
    EXPECT_EQ(notes, (std::vector<std::string>{"returned #0", "created #0", "decal decal"}));
}

TEST_F(PrefabPoolTest, WithoutRecyclingADryPoolLogsAndGivesNull) {
    pool.RegisterPrefab(prefab, 2, Numbered(false));
    pool.Create(prefab);
    Impact* doomed = pool.Create(prefab);
    // Destroyed at once, so its Ref is already empty at the next Create and the second message is
    // logged. Its entry stays in the active list, so the pool counts as filled but dry.
    Smeltry::Object::DestroyImmediate(doomed->GetTrellin());
    EXPECT_EQ(pool.Create(prefab), nullptr);
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  "PrefabPool cannot create a impact instance. There are none available in the pool",
                  "It maybe because the pooled objects were destroyed.. we found some dead ones"}));
}

TEST_F(PrefabPoolTest, MisuseThrowsAndLeavesThePoolAsItWas) {
    Impact* stranger = Smeltry::Trellin::Create("stranger")->AddComponent<Impact>();
    // A fill of 0 registers the prefab without making instances, which is the state the first
    // check needs.
    pool.RegisterPrefab(prefab, 0, nullptr);
    // Reduces each outcome to one string. Handlers are tried in order, so the argument exceptions
    // stand before the general one; they are compared by parameter name instead of by full text.
    const auto message = [](const std::function<void()>& call) -> std::string {
        try {
            call();
        } catch (const Smeltry::ArgumentNullException& e) {
            return std::string("argument ") + e.ParamName();
        } catch (const Smeltry::ArgumentOutOfRangeException& e) {
            return std::string("argument ") + e.ParamName();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { pool.Create(prefab); }), "You have not filled this prefab pool");
    EXPECT_EQ(message([&] { pool.RegisterPrefab(nullptr, 1, nullptr); }), "argument prefab");
    EXPECT_EQ(message([&] { pool.RegisterPrefab(prefab, 1, nullptr); }),
              "The prefab impact (Impact) is already registered in the pool");
    // The negative fill is refused before a record is added, which the next check confirms:
    // stranger is still unregistered.
    EXPECT_EQ(message([&] { pool.RegisterPrefab(stranger, -1, nullptr); }), "argument initialFill");
    EXPECT_EQ(message([&] { pool.Fill(stranger, 1); }),
              "The prefab stranger (Impact) is not registered in the pool");
    EXPECT_EQ(message([&] { pool.Fill(prefab, 0); }), "argument count");
    EXPECT_EQ(message([&] { pool.Return(nullptr); }), "argument instance");
    EXPECT_EQ(message([&] { pool.Return(stranger); }),
              "The instance stranger (Impact) does not belong to the pool");

    pool.Fill(prefab, 1);
    Impact* once = pool.Create(prefab);
    pool.Return(once);
    // Clears earlier errors, so the count below shows that the failed return logs exactly once
    // besides throwing.
    log.Clear();
    EXPECT_EQ(message([&] { pool.Return(once); }),
              "This instance is not active, it was probably already returned to the pool!");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(pool.Create(prefab), nullptr) << "the failed return changed nothing";

    // Destroying the instances keeps the registration: the message is the one for an unfilled
    // pool, not for an unregistered prefab.
    pool.DestroyAllInstances(prefab);
    EXPECT_EQ(message([&] { pool.Create(prefab); }), "You have not filled this prefab pool");
}

// A component the type registry does not know cannot be copied.
class Unlisted : public Smeltry::Cogwork {};

// The prefab carries a component that cannot be copied. Three copies are requested but one error
// is logged, because the fill stops at the first failure.
TEST_F(PrefabPoolTest, AFillWhoseCopiesFailSaysSoAtTheFill) {
    auto* object = Smeltry::Trellin::Create("broken");
    Impact* broken = object->AddComponent<Impact>();
    object->AddComponent<Unlisted>();
    try {
        pool.RegisterPrefab(broken, 3, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Smeltry::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "The prefab broken (Impact) could not be copied into the pool");
    }
    EXPECT_EQ(log.Errors().size(), 1u) << "the copy's own error, once";
}

TEST_F(PrefabPoolTest, AnEffectGoesBackByItselfWhenItsParticlesStop) {
    auto* effect = Smeltry::Trellin::Create("sparks");
    auto* particles = effect->AddComponent<Smeltry::ParticleSystem>();
    // Without looping, and with a short duration and lifetime, the effect soon ends by itself.
    // Since playOnAwake is off, it starts at the explicit Play below and not when the pool
    // activates it.
    particles->loop = false;
    particles->duration = 0.1f;
    particles->startLifetime = 0.1f;
    particles->playOnAwake = false;
    auto* pooled = effect->AddComponent<Grimhollow::Utils::PooledParticleSystem>();
    // Registered by its PooledParticleSystem, the component that Fill checks for a return event.
    pool.RegisterPrefab(pooled, 1, nullptr);
    auto* instance = pool.Create(pooled);
    instance->GetComponent<Smeltry::ParticleSystem>()->Play();
    // The default config deactivates returned instances, so going inactive is the sign that the
    // pool took it back.
    ASSERT_TRUE(RunUntil([&] { return !instance->GetTrellin()->ActiveSelf(); }, 100));
    EXPECT_EQ(pool.Find(pooled)->PooledInstances.size(), 1u);
    EXPECT_EQ(pool.Create(pooled), instance) << "it was taken back as if Return had been called";
}

TEST_F(PrefabPoolTest, HandingOutAndTakingBackAllocateNothing) {
    auto config = std::make_shared<PrefabPoolConfig>();
    pool.RegisterPrefab(prefab, 1000, config);
    // Registering calls no created or returned handlers, so the journal can stay unset until its
    // storage is reserved.
    journal = nullptr;
    std::vector<Impact*> out;
    out.reserve(1000);
    const auto cycle = [&] {
        for (int i = 0; i < 1000; ++i) out.push_back(pool.Create(prefab));
        for (Impact* i : out) pool.Return(i);
        out.clear();
    };
    // A cycle writes three notes per instance, two when it is handed out and one when it comes
    // back, so 3000 in all. The reserve covers that, and clearing between cycles keeps the
    // capacity.
    notes.reserve(8000);
    journal = &notes;
    // A frame a cycle, as a game hands effects out and takes them back: the first two warm the lists.
    for (int frame = 0; frame < 2; ++frame) {
        cycle();
        RunFrames(1);
        notes.clear();
    }
    // Counting starts after the warm-up, so the filling and the first growth of the lists are left
    // out.
    Smeltry::Testing::AllocationCounter counter;
    cycle();
    RunFrames(1);
    EXPECT_EQ(counter.Allocations(), 0u);
}

}  // namespace
}  // namespace Tarsk::Utils::Pooling
