/*
 * Runs particle systems frame by frame and checks when they count as playing, when they count as
 * stopped, and what follows a stop. Tests build systems through `Make`, which counts the stopped
 * events in `stopped`, then advance time with `RunFrames`. A system that has ended its emission
 * but still has living particles is neither playing nor stopped, so several tests set the lifetime
 * to 0 to get an immediate stop.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/trellin.h"
#include "engine/testing/allocation_counter.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// Frames of 1/72 s: 36 frames are half a second.
class ParticleSystemTest : public Testing::EngineFixture {
  protected:
    // A system made here reports that it plays before any frame has run, so a test that needs a
    // stopped one has to stop it first.
    ParticleSystem* Make(float duration, bool loop, float lifetime, ParticleSystemStopAction action) {
        auto* t = Trellin::Create("sparks");
        auto* p = t->AddComponent<ParticleSystem>();
        p->duration = duration;
        p->loop = loop;
        p->startLifetime = lifetime;
        p->stopAction = action;
        // The fixture keeps the subscriptions beyond this call, and the systems of one test all
        // count into the same `stopped`.
        subscriptions.push_back(p->OnParticleSystemStopped.Add(p, [this] { ++stopped; }));
        return p;
    }
    int stopped = 0;
    std::vector<Subscription> subscriptions;
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndStopsAfterDurationPlusLifetime) {
    ParticleSystem* p = Make(0.5f, false, 0.25f, ParticleSystemStopAction::Callback);
    EXPECT_TRUE(p->isPlaying());
    // 37 frames are about 0.514 s, just past the 0.5 s of emission.
    RunFrames(37);
    EXPECT_FALSE(p->isPlaying()) << "emission ends after its duration";
    EXPECT_FALSE(p->isStopped()) << "its particles live on";
    EXPECT_EQ(stopped, 0);
    // 56 frames in all are about 0.778 s, past the 0.75 s of duration plus lifetime.
    RunFrames(19);
    EXPECT_TRUE(p->isStopped());
    EXPECT_EQ(stopped, 1);
    // Further frames must not raise the event again.
    RunFrames(100);
    EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleSystemTest, LoopingSystemPlaysUntilStopped) {
    ParticleSystem* p = Make(0.5f, true, 0.0f, ParticleSystemStopAction::Callback);
    RunFrames(200);
    EXPECT_TRUE(p->isPlaying());
    // With a lifetime of 0 the stop is complete, callback included, within this call; no frame has
    // to run.
    p->Stop();
    EXPECT_TRUE(p->isStopped()) << "no particle outlives its emission";
    EXPECT_EQ(stopped, 1);
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FLOAT_EQ(p->time(), 0.0f);
}

TEST_F(ParticleSystemTest, StopActions) {
    struct Case {
        ParticleSystemStopAction action;
        bool alive;
        bool active;
        int stoppedCalls;
    };
    const Case cases[] = {
        {ParticleSystemStopAction::None, true, true, 0},
        {ParticleSystemStopAction::Disable, true, false, 0},
        {ParticleSystemStopAction::Destroy, false, false, 0},
        {ParticleSystemStopAction::Callback, true, true, 1},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture, so each case starts it again from 0.
        stopped = 0;
        ParticleSystem* p = Make(1.0f, true, 1.0f, c.action);
        // Taken before the stop, because under `Destroy` neither `p` nor its object may be used
        // afterwards; the `Ref` can still be asked whether the object lives.
        Ref<Trellin> host = p->GetTrellin();
        RunFrames(2);
        // Particles live for 1 s here, so they are cleared as well; otherwise the system would not
        // be stopped yet when the case is checked.
        p->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        RunFrames(1);
        EXPECT_EQ(static_cast<bool>(host), c.alive) << static_cast<int>(c.action);
        if (host) {
            EXPECT_EQ(host->ActiveSelf(), c.active) << static_cast<int>(c.action);
        }
        EXPECT_EQ(stopped, c.stoppedCalls) << static_cast<int>(c.action);
    }
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make(1.0f, true, 0.0f, ParticleSystemStopAction::None);
    auto* child = Trellin::Create("child", parent->GetTransform())->AddComponent<ParticleSystem>();
    child->playOnAwake = false;
    child->startLifetime = 0.0f;
    parent->Stop();
    // `playOnAwake` is cleared only after the component was added, so an explicit stop settles the
    // starting state.
    child->Stop();
    // `false` leaves the children out; the plain call below includes them.
    parent->Play(false);
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_TRUE(child->isStopped());
}

// An effect played again from its pool, with systems on its children (one of them inactive), starts
// every one of them without allocating.
TEST_F(ParticleSystemTest, PlayingWithChildrenAgainAllocatesNothing) {
    ParticleSystem* parent = Make(1.0f, true, 0.0f, ParticleSystemStopAction::None);
    auto* near = Trellin::Create("near", parent->GetTransform())->AddComponent<ParticleSystem>();
    // A grandchild of `parent`, so the search has to go deeper than direct children.
    auto* hidden = Trellin::Create("hidden", near->GetTransform())->AddComponent<ParticleSystem>();
    hidden->GetTrellin()->SetActive(false);
    for (ParticleSystem* p : {parent, near, hidden}) {
        p->startLifetime = 0.0f;
        p->Stop(false);
    }

    // Counting starts after the setup, so only `Play` is measured.
    Testing::AllocationCounter counter;
    parent->Play();
    EXPECT_EQ(counter.Allocations(), 0u);
    for (ParticleSystem* p : {parent, near, hidden}) EXPECT_TRUE(p->isPlaying()) << p->GetTrellin()->Name();
}

}  // namespace
}  // namespace Smeltry
