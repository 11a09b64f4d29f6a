/*
 * Checks which components receive a UI event, in what order, and which object is reported as the
 * handler. Recorder components write the events they get into one shared journal, which the tests
 * compare with the expected sequence. The journal outlives a test, so the fixture empties it
 * during set-up. The hover test calls an input module directly and also checks the hover state
 * that the event data carries from call to call.
 */
#include "engine/ui/execute_events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing/engine_fixture.h"
#include "engine/ui/base_input_module.h"
#include "engine/ui/event_system.h"

namespace Smeltry {
namespace {

// A function-local static, so recorders on different objects append to the same list and its order
// is the order of the calls.
std::vector<std::string>& ExecutedJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Cogwork,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
  public:
    bool throwOnClick = false;
    void OnPointerEnter(PointerEventData&) override {
        ExecutedJournal().push_back("enter " + GetTrellin()->Name());
    }
    void OnPointerExit(PointerEventData&) override {
        ExecutedJournal().push_back("exit " + GetTrellin()->Name());
    }
    void OnPointerClick(PointerEventData&) override {
        ExecutedJournal().push_back("click " + GetTrellin()->Name());
        // The click is journalled before the throw, so a broken handler still shows that it was
        // reached.
        if (throwOnClick) throw std::runtime_error("broken handler");
    }
};

// Process does nothing, so hover events come only from the test's own calls; the using-declaration
// makes the inherited method callable here.
class ExposedModule : public BaseInputModule {
  public:
    void Process() override {}
    using BaseInputModule::HandlePointerExitAndEnter;
};

class ExecuteEventsTest : public Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        ExecutedJournal().clear();
    }
};

// Only active, enabled handlers are called; a handler that throws is logged and the rest still
// run.
TEST_F(ExecuteEventsTest, CallsActiveHandlersAndSurvivesOneThatThrows) {
    Trellin* target = Trellin::Create("Target");
    auto* first = target->AddComponent<Recorder>();
    auto* disabled = target->AddComponent<Recorder>();
    target->AddComponent<Recorder>();
    first->throwOnClick = true;
    disabled->SetEnabled(false);
    PointerEventData data(nullptr);

    EXPECT_TRUE(
        ExecuteEvents::Execute<IPointerClickHandler>(target, data, ExecuteEvents::pointerClickHandler));
    // Of three recorders one is disabled; the first journals its click and then throws, and the
    // third still runs, which gives two entries.
    EXPECT_EQ(ExecutedJournal(), (std::vector<std::string>{"click Target", "click Target"}));
    EXPECT_EQ(log.Messages(LogType::Exception), std::vector<std::string>{"std::exception: broken handler"});

    Trellin* plain = Trellin::Create("Plain");
    EXPECT_FALSE(
        ExecuteEvents::Execute<IPointerClickHandler>(plain, data, ExecuteEvents::pointerClickHandler));
    EXPECT_FALSE(
        ExecuteEvents::Execute<IPointerClickHandler>(nullptr, data, ExecuteEvents::pointerClickHandler));

    // A pointer event sent with the wrong kind of data is refused (and logged), not misread.
    BaseEventData base(nullptr);
    // Drops the exception logged by the earlier click, so the count below covers only this call.
    log.Clear();
    // The conversion to PointerEventData throws before OnPointerClick is entered, so throwOnClick
    // plays no part here.
    ExecuteEvents::Execute<IPointerClickHandler>(target, base, ExecuteEvents::pointerClickHandler);
    EXPECT_EQ(log.Messages(LogType::Exception).size(), 2u);  // one for each live handler
}

// The hierarchy call goes to the nearest object with a handler, skipping inactive ones.
TEST_F(ExecuteEventsTest, HierarchyFindsTheNearestHandlingAncestor) {
    Trellin* root = Trellin::Create("Root");
    root->AddComponent<Recorder>();
    Trellin* middle = Trellin::Create("Middle", root->GetTransform());
    auto* middleRecorder = middle->AddComponent<Recorder>();
    Trellin* leaf = Trellin::Create("Leaf", middle->GetTransform());
    PointerEventData data(nullptr);

    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), middle);
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(leaf, data, ExecuteEvents::pointerClickHandler),
        middle);
    // With its only recorder disabled, Middle no longer counts as a handler and the walk goes on
    // to Root.
    middleRecorder->SetEnabled(false);
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IPointerClickHandler>(leaf), root);
    EXPECT_EQ(
        ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(leaf, data, ExecuteEvents::pointerClickHandler),
        root);
    // Recorder does not implement IDragHandler, so the walk passes Root and ends at null.
    EXPECT_EQ(ExecuteEvents::GetEventHandler<IDragHandler>(leaf), nullptr);
    // GetEventHandler only looks handlers up; the two ExecuteHierarchy calls alone leave entries.
    EXPECT_EQ(ExecutedJournal(), (std::vector<std::string>{"click Middle", "click Root"}));
}

using BaseInputModuleTest = ExecuteEventsTest;

// Moving the hover sends each object one exit or enter, leaf first, and nothing to the ancestors
// the old and new targets share.
TEST_F(BaseInputModuleTest, HoverChangesReachOnlyTheObjectsLeftOrEntered) {
    Trellin* root = Trellin::Create("Root");
    Trellin* panel = Trellin::Create("Panel", root->GetTransform());
    Trellin* a = Trellin::Create("A", panel->GetTransform());
    Trellin* b = Trellin::Create("B", panel->GetTransform());
    Trellin* other = Trellin::Create("Other");
    for (Trellin* t : {root, panel, a, b, other}) t->AddComponent<Recorder>();
    auto* module = Trellin::Create("Module")->AddComponent<ExposedModule>();
    PointerEventData data(nullptr);

    struct Step {
        Trellin* target;
        std::vector<std::string> events;
        std::vector<Trellin*> hovered;
    };
    // The steps share one event data, so each starts from the hover the previous one left and
    // their order matters. From A to B, Panel and Root are common: A is removed and B appended, so
    // the list reads Panel, Root, B rather than leaf first. Other shares no ancestor with B, so
    // B's whole chain is left.
    const Step steps[] = {
        {a, {"enter A", "enter Panel", "enter Root"}, {a, panel, root}},
        {a, {}, {a, panel, root}},
        {b, {"exit A", "enter B"}, {panel, root, b}},
        {other, {"exit B", "exit Panel", "exit Root", "enter Other"}, {other}},
        {nullptr, {"exit Other"}, {}},
        {nullptr, {}, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.target ? step.target->Name() : "nothing");
        ExecutedJournal().clear();
        module->HandlePointerExitAndEnter(data, step.target);
        EXPECT_EQ(ExecutedJournal(), step.events);
        EXPECT_EQ(data.pointerEnter.Get(), step.target);
        std::vector<Trellin*> hovered;
        for (const auto& h : data.hovered) hovered.push_back(h.Get());
        EXPECT_EQ(hovered, step.hovered);
    }
}

}  // namespace
}  // namespace Smeltry
