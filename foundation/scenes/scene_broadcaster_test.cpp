/*
 * Checks the broadcaster from registration through broadcast to purge, with small handlers that
 * write their object's name into one shared list. The tests register receivers, broadcast through
 * the fixture's Ready helper and compare the names heard, in order. The broadcaster's list is
 * static and outlives a test, so the fixture purges it both before and after.
 */
#include "foundation/scenes/scene_broadcaster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/exceptions.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Tarsk::Utils {
namespace {

// Shared by the listeners below; a test that broadcasts twice clears it in between, so each
// comparison sees one broadcast.
std::vector<std::string> heard;

// Has no Smeltry::Object base, so registering through this pointer takes the template overload and
// its dynamic_cast.
class ISceneReadyHandler {
  public:
    virtual ~ISceneReadyHandler() = default;
    virtual void OnSceneReady() = 0;
};
class ILoadingDoneHandler {
  public:
    virtual ~ILoadingDoneHandler() = default;
    virtual void OnLoadingDone() = 0;
};

class ReadyListener : public Smeltry::Cogwork, public ISceneReadyHandler {
  public:
    // Runs after the name is noted, so a test can purge or throw from inside a broadcast and still
    // see who was reached.
    std::function<void()> onReady;
    void OnSceneReady() override {
        heard.push_back(Name());
        if (onReady) onReady();
    }
};
class LoadingListener : public Smeltry::Cogwork, public ILoadingDoneHandler {
  public:
    void OnLoadingDone() override { heard.push_back(Name()); }
};
// Services are engine objects too, though not in a scene.
class ReadyService : public Smeltry::Object, public ISceneReadyHandler {
  public:
    ReadyService() : Object("service") {}
    void OnSceneReady() override { heard.push_back(Name()); }
};

class SceneBroadcasterTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneBroadcaster::PurgeAllReceivers();
        heard.clear();
    }
    void TearDown() override {
        SceneBroadcaster::PurgeAllReceivers();
        EngineFixture::TearDown();
    }
    template <class L>
    L* Make(const std::string& name) {
        return Smeltry::Trellin::Create(name)->AddComponent<L>();
    }
    static void Ready() {
        SceneBroadcaster::BroadcastEvent<ISceneReadyHandler>([](ISceneReadyHandler& h) { h.OnSceneReady(); });
    }
};

TEST_F(SceneBroadcasterTest, CallsMatchingReceiversNewestFirst) {
    ReadyService service;
    SceneBroadcaster::RegisterReceiver(Make<ReadyListener>("A"));
    SceneBroadcaster::RegisterReceiver(Make<LoadingListener>("loading"));
    SceneBroadcaster::RegisterReceiver(&service);
    // The walk runs from the back: C, service, loading, A. The loading listener fails the cast to
    // ISceneReadyHandler and is skipped without ending the walk.
    SceneBroadcaster::RegisterReceiver(Make<ReadyListener>("C"));
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "service", "A"}));
    heard.clear();
    // Takes a pointer where Ready takes a reference, which covers the other branch of
    // BroadcastEvent's call.
    SceneBroadcaster::BroadcastEvent<ILoadingDoneHandler>([](ILoadingDoneHandler* h) { h->OnLoadingDone(); });
    EXPECT_EQ(heard, (std::vector<std::string>{"loading"}));
}

TEST_F(SceneBroadcasterTest, ReceiverRegisteredTwiceHearsTwice) {
    auto* a = Make<ReadyListener>("A");
    SceneBroadcaster::RegisterReceiver(a);
    SceneBroadcaster::RegisterReceiver(static_cast<ISceneReadyHandler*>(a));
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "A"}));
}

TEST_F(SceneBroadcasterTest, ReceiverRegisteredDuringABroadcastWaitsForTheNext) {
    auto* a = Make<ReadyListener>("A");
    auto* late = Make<ReadyListener>("late");
    // Appends at index 1 while the walk stands at index 0; the walk only moves down, so it never
    // meets the new entry.
    a->onReady = [late] { SceneBroadcaster::RegisterReceiver(late); };
    SceneBroadcaster::RegisterReceiver(a);
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    a->onReady = nullptr;
    heard.clear();
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"late", "A"}));
}

TEST_F(SceneBroadcasterTest, DestroyedReceiverIsPassedOverUntilThePurge) {
    auto* a = Make<ReadyListener>("A");
    auto* b = Make<ReadyListener>("B");
    SceneBroadcaster::RegisterReceiver(a);
    SceneBroadcaster::RegisterReceiver(b);
    Smeltry::Object::DestroyImmediate(b->GetTrellin());
    Ready();  // must not call into the freed component
    EXPECT_EQ(heard, (std::vector<std::string>{"A"}));
    // A dead handle keeps its place in the list; only a purge shortens it.
    EXPECT_EQ(SceneBroadcaster::ReceiverCount(), 2u);
}

TEST_F(SceneBroadcasterTest, PurgeDuringABroadcastEndsItSafely) {
    auto* a = Make<ReadyListener>("A");
    auto* b = Make<ReadyListener>("B");
    auto* c = Make<ReadyListener>("C");
    // B runs at index 1 and leaves a list holding just C at index 0. The size check alone would
    // let the walk go on and call C a second time; the changed purge count is what ends it.
    b->onReady = [c] {
        SceneBroadcaster::PurgeAllReceivers();
        SceneBroadcaster::RegisterReceiver(c);  // registers again straight away, as after a load
    };
    SceneBroadcaster::RegisterReceiver(a);
    SceneBroadcaster::RegisterReceiver(b);
    SceneBroadcaster::RegisterReceiver(c);
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"C", "B"}));
    b->onReady = nullptr;
    heard.clear();
    Ready();
    EXPECT_EQ(heard, (std::vector<std::string>{"C"}));
}

TEST_F(SceneBroadcasterTest, HandlerExceptionReachesTheCallerAndStopsTheBroadcast) {
    auto* a = Make<ReadyListener>("A");
    auto* b = Make<ReadyListener>("B");
    b->onReady = [] { throw Smeltry::InvalidOperationException("boom"); };
    SceneBroadcaster::RegisterReceiver(a);
    // Registered last, so B throws before the walk reaches A.
    SceneBroadcaster::RegisterReceiver(b);
    EXPECT_THROW(Ready(), Smeltry::InvalidOperationException);
    EXPECT_EQ(heard, (std::vector<std::string>{"B"}));
}

}  // namespace
}  // namespace Tarsk::Utils
