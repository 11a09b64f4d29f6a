/*
 * Tests EventList from scene text to the methods it ends up calling. Scenes are loaded with a
 * Switchboard whose onPress list targets lamps and a post, or a list is built in code with Bind;
 * Invoke then runs it, and the test methods append what they were called with to the shared
 * g_calls. A test compares that log with the expected calls in order, or checks that a bad file
 * was refused before anything ran. The log is a global, so SetUp has to empty it before each test.
 */
#include "engine/scene/event_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/data/scene_file_reader.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry {
namespace {

// One log for all objects, so its order shows the order of calls across targets and not just
// within one lamp.
std::vector<std::string> g_calls;

// Leaves every argument at its default: a bound SetLevel would be called with 0.
EventCall Bind(Object* target, std::string method) {
    EventCall call;
    call.target = target;
    call.method = std::move(method);
    return call;
}

// Has a method for each kind of argument an EventCall carries. Each logs the owner's name first,
// so "Lamp.TurnOn" and "Blinker.TurnOn" can be told apart though the code is the same.
class Lamp : public Cogwork {
    SMELTRY_TYPE(Lamp, Cogwork)

  public:
    static void Describe(TypeBuilder<Lamp>& t) {
        t.Method("TurnOn", &Lamp::TurnOn);
        t.Method("SetLevel", &Lamp::SetLevel);
        // Takes a double while the call stores a float, so binding it also covers the widening.
        t.Method("SetBrightness", &Lamp::SetBrightness);
        t.Method("SetLabel", &Lamp::SetLabel);
        t.Method("SetPowered", &Lamp::SetPowered);
        t.Method("Follow", &Lamp::Follow);
        t.Method("Fail", &Lamp::Fail);
        t.Method("Level", &Lamp::Level);
    }

    void TurnOn() {
        ++turnedOn;
        Note("TurnOn");
    }
    void SetLevel(int level) { Note("SetLevel(" + std::to_string(level) + ")"); }
    // std::to_string prints six decimals, which is why 0.5 is expected as "0.500000"; 0.5 is exact
    // as a float, so widening it adds no stray digits.
    void SetBrightness(double brightness) { Note("SetBrightness(" + std::to_string(brightness) + ")"); }
    void SetLabel(const std::string& label) { Note("SetLabel(" + label + ")"); }
    void SetPowered(bool powered) { Note(powered ? "SetPowered(true)" : "SetPowered(false)"); }
    // Logs "null" for a call with no object argument, so a missing object can be seen in the log
    // instead of crashing the test.
    void Follow(Transform* target) {
        Note("Follow(" + (target ? target->GetTrellin()->Name() : "null") + ")");
    }
    void Fail() { throw InvalidOperationException("the lamp broke"); }
    // A result is dropped; a const method can be bound too.
    int Level() const {
        g_calls.push_back(GetTrellin()->Name() + ".Level");
        return 3;
    }

    // Counts per instance. The clone test needs it because the original and the copied lamp share
    // the name "Lamp" and would log the same text.
    int turnedOn = 0;

  private:
    void Note(const std::string& what) { g_calls.push_back(GetTrellin()->Name() + "." + what); }
};

// Registers Blink alone. A SetBrightness call on this type is found only through its base, while
// Blink must stay unknown to a plain Lamp.
class BlinkingLamp : public Lamp {
    SMELTRY_TYPE(BlinkingLamp, Lamp)

  public:
    static void Describe(TypeBuilder<BlinkingLamp>& t) { t.Method("Blink", &BlinkingLamp::Blink); }
    void Blink() { g_calls.push_back(GetTrellin()->Name() + ".Blink"); }
};

class Switchboard : public Cogwork {
    SMELTRY_TYPE(Switchboard, Cogwork)

  public:
    static void Describe(TypeBuilder<Switchboard>& t) {
        t.Field("onPress", &Switchboard::onPress);
        t.Method("Rewire", &Switchboard::Rewire);
    }
    // Adds a call to its own list while that list runs.
    void Rewire() {
        g_calls.push_back("Rewire");
        // AddCall pushes onto the vector that Invoke is going through, which may reallocate it, so
        // this tests moved storage as well as the changed size.
        onPress.AddCall(Bind(this, "Rewire"));
    }

    EventList onPress;
};

class EventListTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto& registry = TypeRegistry::Instance();
        // Lamp gets no Register call of its own here, though the scenes name it as a component
        // type.
        registry.Register<BlinkingLamp>();
        registry.Register<Switchboard>();
        g_calls.clear();
    }

    // A scene of a switchboard whose list holds `calls`, two lamps and a post.
    static Scene LoadBoard(const std::string& calls) {
        // `calls` is a whole JSON array, brackets included. The ids "board", "lamp" and "blinker"
        // name components while "post" names an object, so both kinds of target can be tried. The
        // tests rely on the order of the roots: Board is 0 and Post is 3.
        const std::string text = R"({"objects": [
            {"name": "Board", "components": [
                {"type": "Switchboard", "id": "board", "fields": {"onPress": {"calls": )" +
                                 calls + R"(}}}]},
            {"name": "Lamp", "components": [{"type": "Lamp", "id": "lamp"}]},
            {"name": "Blinker", "components": [{"type": "BlinkingLamp", "id": "blinker"}]},
            {"name": "Post", "id": "post"}
        ]})";
        return SceneFileReader::LoadText(text, "Game/Scenes/Board.smeltry", LoadSceneMode::Single);
    }
    // Needs a valid scene, as it takes the first root without a check.
    static Switchboard* BoardOf(const Scene& scene) {
        return scene.GetRootTrellins()[0]->GetComponent<Switchboard>();
    }
};

// The first call carries both an int and a float, and only the int may arrive: SetLevel(3), not 9.
// Follow is listed twice, with and without an object; the reference to "post" names an object, yet
// the method receives its transform. SetActive belongs to the engine and logs nothing, so its
// effect is read from the post itself.
TEST_F(EventListTest, CallsEachBoundMethodInOrderWithItsArgument) {
    const Scene scene = LoadBoard(R"([
        {"target": {"ref": "lamp"}, "method": "SetLevel", "intArgument": 3, "floatArgument": 9},
        {"target": {"ref": "lamp"}, "method": "TurnOn"},
        {"target": {"ref": "blinker"}, "method": "Blink"},
        {"target": {"ref": "blinker"}, "method": "SetBrightness", "floatArgument": 0.5},
        {"target": {"ref": "lamp"}, "method": "SetLabel", "stringArgument": "exit"},
        {"target": {"ref": "lamp"}, "method": "SetPowered", "boolArgument": true},
        {"target": {"ref": "lamp"}, "method": "Follow", "objectArgument": {"ref": "post"}},
        {"target": {"ref": "lamp"}, "method": "Follow"},
        {"target": {"ref": "lamp"}, "method": "Level"},
        {"target": {"ref": "post"}, "method": "SetActive", "boolArgument": false}
    ])");
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    Trellin* post = scene.GetRootTrellins()[3];
    // Without this the last check would also pass if the post had been inactive from the start.
    ASSERT_TRUE(post->ActiveSelf());

    BoardOf(scene)->onPress.Invoke();

    EXPECT_THAT(g_calls, ::testing::ElementsAre("Lamp.SetLevel(3)", "Lamp.TurnOn", "Blinker.Blink",
                                                "Blinker.SetBrightness(0.500000)", "Lamp.SetLabel(exit)",
                                                "Lamp.SetPowered(true)", "Lamp.Follow(Post)",
                                                "Lamp.Follow(null)", "Lamp.Level"));
    EXPECT_FALSE(post->ActiveSelf());
}

// Each case is a call that cannot be made, with the piece of the error text that tells its cause
// from the others.
TEST_F(EventListTest, AFileWhoseCallCannotBeMadeIsRefusedNamingTheCall) {
    struct Case {
        const char* what;
        const char* badCall;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown method", R"({"target": {"ref": "lamp"}, "method": "Explode"})",
         R"(Lamp has no method "Explode")"},
        {"a derived type's method on its base", R"({"target": {"ref": "lamp"}, "method": "Blink"})",
         R"(Lamp has no method "Blink")"},
        {"a method of the component on its object", R"({"target": {"ref": "post"}, "method": "TurnOn"})",
         R"(Trellin has no method "TurnOn")"},
        {"no target", R"({"method": "TurnOn"})", "the call has no target"},
        {"null target", R"({"target": null, "method": "TurnOn"})", "the call has no target"},
        {"no method", R"({"target": {"ref": "lamp"}})", "the call names no method"},
        {"object argument of the wrong kind",
         R"({"target": {"ref": "lamp"}, "method": "Follow", "objectArgument": {"ref": "board"}})",
         "the object argument of Follow must be a Transform"},
        {"argument of the wrong JSON type",
         R"({"target": {"ref": "lamp"}, "method": "SetLevel", "intArgument": "3"})", "expected an integer"},
        {"unknown key", R"({"target": {"ref": "lamp"}, "method": "TurnOn", "argument": 1})",
         R"(has no field "argument")"},
    };
    for (const Case& c : cases) {
        // The log would otherwise still hold the previous case's error and the count of one below
        // would fail.
        log.Clear();
        // A good call goes first, so the bad one has index 1: an error that always named the first
        // call would not match "onPress.calls[1".
        const std::string calls =
            std::string(R"([{"target": {"ref": "lamp"}, "method": "TurnOn"}, )") + c.badCall + "]";
        EXPECT_FALSE(LoadBoard(calls).IsValid()) << c.what;
        // Asserted, not expected, because the next line reads the first error.
        ASSERT_EQ(log.Errors().size(), 1u) << c.what;
        const std::string error = log.Errors()[0];
        EXPECT_THAT(error, ::testing::HasSubstr(R"(object "Board [Switchboard]", field "onPress.calls[1)"))
            << c.what;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.what << ": " << error;
    }
    // The good call in front of each bad one must not have run either: loading only checks calls.
    EXPECT_TRUE(g_calls.empty());
}

// Of four calls only the second leaves a mark: the first target is gone, the third throws, and the
// fourth is never reached.
TEST_F(EventListTest, PassesOverGoneTargetsAndLetsAMethodsExceptionEndTheRun) {
    Trellin* first = Trellin::Create("First");
    Trellin* second = Trellin::Create("Second");
    Lamp* firstLamp = first->AddComponent<Lamp>();
    Lamp* secondLamp = second->AddComponent<Lamp>();
    EventList list({Bind(firstLamp, "TurnOn"), Bind(secondLamp, "TurnOn"), Bind(secondLamp, "Fail"),
                    Bind(secondLamp, "SetLevel")});
    // Destroyed after the list was built, so the list holds a target that was alive when bound.
    // DestroyImmediate does not wait for the end of the frame, so the target is gone by Invoke.
    Object::DestroyImmediate(first);

    EXPECT_THROW(list.Invoke(), InvalidOperationException);
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Second.TurnOn"));
}

// The list starts with one call. The first run logs once and leaves two calls; the second runs
// both, for three log entries in total, and each adds one more, for four calls.
TEST_F(EventListTest, ACallAddedWhileTheListRunsWaitsForTheNextRun) {
    Switchboard* board = Trellin::Create("Board")->AddComponent<Switchboard>();
    board->onPress.AddCall(Bind(board, "Rewire"));

    board->onPress.Invoke();
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Rewire"));
    board->onPress.Invoke();
    EXPECT_THAT(g_calls, ::testing::ElementsAre("Rewire", "Rewire", "Rewire"));
    EXPECT_EQ(board->onPress.calls().size(), 4u);
}

// The target sits in a call, inside a list, inside a field, so the copy must redirect references
// at that depth too. Were it left alone, the clone's board would switch on the original's lamp.
TEST_F(EventListTest, AClonedListCallsIntoTheClone) {
    const Scene scene = SceneFileReader::LoadText(R"({"objects": [{"name": "Rig", "children": [
        {"name": "Board", "components": [{"type": "Switchboard", "fields": {"onPress": {"calls": [
            {"target": {"ref": "lamp"}, "method": "TurnOn"}]}}}]},
        {"name": "Lamp", "components": [{"type": "Lamp", "id": "lamp"}]}]}]})",
                                                  "Game/Scenes/Rig.smeltry", LoadSceneMode::Single);
    ASSERT_TRUE(scene.IsValid()) << ::testing::PrintToString(log.Errors());
    Trellin* rig = scene.GetRootTrellins()[0];
    Trellin* clone = Instantiate(rig);
    ASSERT_NE(clone, nullptr);

    clone->GetComponentInChildren<Switchboard>()->onPress.Invoke();

    EXPECT_EQ(clone->GetComponentInChildren<Lamp>()->turnedOn, 1);
    EXPECT_EQ(rig->GetComponentInChildren<Lamp>()->turnedOn, 0);
}

}  // namespace
}  // namespace Smeltry
