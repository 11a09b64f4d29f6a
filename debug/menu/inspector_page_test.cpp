/*
 * Drives the debug menu's inspector page the way a user would, by invoking its buttons, and checks
 * what it shows as plain strings. The fixture builds a menu with a hand-wired page, whose view and
 * row templates stay beneath it, then opens the page's tab, so every fixture test starts with the
 * page showing. Clicks push views onto the page's stack or take them off, and the row helpers read
 * only the newest view. The two described types supply members that the inspector has to treat
 * differently. The selector test at the end needs neither engine nor menu.
 */
#include "debug/menu/inspector_page.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "debug/menu/button_list.h"
#include "debug/menu/debug_menu_test_support.h"
#include "debug/register_types.h"
#include "engine/object/exceptions.h"
#include "engine/reflect/type_registry.h"
#include "engine/testing/engine_fixture.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {
namespace {

using Testing::DebugMenuRig;
using Testing::LabelOf;
using Testing::MakeLabelledButton;

// Base type for the inherited-member checks. One field is described as protected and the other has
// no access mark, and the difference shows in the rows of a derived object: "size = 3" is expected
// twice and "seal = wax" once.
class InspectedBox : public Smeltry::Cogwork {
    SMELTRY_TYPE(InspectedBox, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<InspectedBox>& t) {
        t.Field("size", &InspectedBox::size).Protected();
        t.Field("seal", &InspectedBox::seal);
    }
    int size = 3;
    std::string seal = "wax";
};

// Holds one member for each case the inspector tells apart: a readable display property, one that
// takes an index, one that throws, a property not meant for display, public fields, a null
// reference and a deprecated field. A new member changes the rows that the drawing test expects,
// since that test looks for an unbroken run.
class InspectedCrate : public InspectedBox {
    SMELTRY_TYPE(InspectedCrate, InspectedBox)
  public:
    static void Describe(Smeltry::TypeBuilder<InspectedCrate>& t) {
        t.DisplayProperty("Weight", &InspectedCrate::Weight);
        t.DisplayProperty("Slot", &InspectedCrate::Slot);
        t.DisplayProperty("Broken", &InspectedCrate::Broken);
        // Described for the save file only: the inspector never reads it.
        t.Property("Opened", &InspectedCrate::Opened);
        t.Field("rounds", &InspectedCrate::rounds).Public();
        t.Field("label", &InspectedCrate::label).Public();
        t.Field("target", &InspectedCrate::target).Public();
        t.Field("oldRounds", &InspectedCrate::oldRounds).Public().Deprecated();
    }
    float Weight() const { return 2.5f; }
    int Slot(int index) const { return index; }
    // The message is part of the expected output: the row becomes "Broken = The crate's lid is
    // stuck", and the members after it must still be drawn.
    int Broken() const { throw Smeltry::InvalidOperationException("The crate's lid is stuck"); }
    bool Opened() const {
        // Counting the reads proves that the getter was never run, which a missing row alone would
        // not show. The counter is mutable because the getter is const.
        ++openedReads;
        return false;
    }

    int rounds = 12;
    std::string label = "ammo";
    // Left null on purpose, so its row ends right after "target = ".
    Smeltry::Ref<Smeltry::Trellin> target;
    int oldRounds = 0;
    mutable int openedReads = 0;
};

// A list view template: its button list and row template (with the inner inspect button).
template <class View>
View* MakeListView(const std::string& name, Smeltry::Transform* parent) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create(name, parent);
    // Switched off before any component is added, so the template is never active while buttonList
    // is still unset.
    object->SetActive(false);
    auto* view = object->AddComponent<View>();
    auto* list = object->AddComponent<ButtonList>();
    Smeltry::Trellin* rows = Smeltry::Trellin::Create("Rows", object->GetTransform());
    Smeltry::Button* row = MakeLabelledButton("Row", rows->GetTransform());
    // Added after the row's own label, because Click expects the inspect button as the row's child
    // 1.
    MakeLabelledButton("Inspect", row->GetTransform());
    // The row template stays among the children of "Rows", so NewestRows and Click both have to
    // skip it.
    row->GetTrellin()->SetActive(false);
    list->actionButtonTemplate = row;
    view->buttonList = list;
    return view;
}

class InspectorPageTest : public Smeltry::Testing::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Types are registered before the rig creates components of them. InspectedCrate belongs
        // to this test, so it is registered separately.
        Grimhollow::RegisterDebugTypes();
        Smeltry::TypeRegistry::Instance().Register<InspectedCrate>();
        // The callback works on the menu it is handed, because the rig member is not assigned
        // until Make returns. It also fills page, which the lines below use.
        rig = DebugMenuRig::Make({}, [this](DebugMenuRig& menu) { AddInspector(menu); });
        RunFrames(1);
        rig.menu->Show();
        // Showing the menu is not enough: the inspector has to be chosen by its tab, as a user
        // would do it.
        page->TabButton()->onClick.Invoke();
        RunFrames(1);
    }

    void AddInspector(DebugMenuRig& menu) {
        Smeltry::Transform* root = menu.menu->rootObject->GetTransform();
        Smeltry::Trellin* pageObject = Smeltry::Trellin::Create("Inspector", root);
        // Inactive while it is being wired, so the page does not become active with buttons or
        // templates missing.
        pageObject->SetActive(false);
        page = pageObject->AddComponent<InspectorPage>();
        page->buttonText = "Inspector";
        page->backButton = MakeLabelledButton("Close", pageObject->GetTransform());
        page->homeButton = MakeLabelledButton("Home", pageObject->GetTransform());
        page->backStackButton = MakeLabelledButton("BackStack", pageObject->GetTransform());
        page->sceneViewButton = MakeLabelledButton("Scenes", pageObject->GetTransform());
        page->shelfViewButton = MakeLabelledButton("Shelf", pageObject->GetTransform());
        Smeltry::Trellin* templates = Smeltry::Trellin::Create("Templates", pageObject->GetTransform());
        // The inspector view, member, divider and label templates are not switched off themselves;
        // only this parent is. The two list views are switched off in MakeListView as well.
        templates->SetActive(false);
        auto* stack =
            Smeltry::Trellin::Create("Stack", pageObject->GetTransform())->AddComponent<InspectorStack>();
        stack->parent = Smeltry::Trellin::Create("Views", pageObject->GetTransform());
        stack->templates.sceneHierarchyView =
            MakeListView<SceneHierarchyViewStackElement>("HierarchyView", templates->GetTransform());
        stack->templates.shelfView = MakeListView<ShelfView>("ShelfView", templates->GetTransform());
        Smeltry::Trellin* inspector = Smeltry::Trellin::Create("InspectorView", templates->GetTransform());
        auto* view = inspector->AddComponent<InspectorView>();
        view->parent = Smeltry::Trellin::Create("Rows", inspector->GetTransform());
        stack->templates.inspectorView = view;
        page->stack = stack;

        // The name and value texts sit on child objects, while DataMemberBehaviour sits on the row
        // itself. NewestRows relies on this to tell a member row from a label row, which carries
        // its Text directly.
        Smeltry::Trellin* member = Smeltry::Trellin::Create("Member", templates->GetTransform());
        auto* data = member->AddComponent<DataMemberBehaviour>();
        data->memberNameText =
            Smeltry::Trellin::Create("Name", member->GetTransform())->AddComponent<Smeltry::Text>();
        data->memberValueText =
            Smeltry::Trellin::Create("Value", member->GetTransform())->AddComponent<Smeltry::Text>();
        page->builtInPrefabs.simpleDataMember = member;
        page->builtInPrefabs.dividerPrefab = Smeltry::Trellin::Create("Divider", templates->GetTransform());
        Smeltry::Trellin* label = Smeltry::Trellin::Create("Label", templates->GetTransform());
        label->AddComponent<Smeltry::Text>();
        page->builtInPrefabs.labelPrefab = label;
        // The page joins the menu's list only after all its buttons, templates and prefabs are
        // set.
        menu.menu->pages.emplace_back(page);
    }

    InspectorStack& Stack() const { return *page->stack.Get(); }
    // Needs at least one open view, since it takes the last element without checking. Tests that
    // may have opened nothing check the stack's size first.
    Smeltry::Trellin* Newest() const { return Stack().Views().back().Get(); }

    // The newest view's rows: a list view's row labels, or an inspector view's rows as
    // "name = value", "|" for a divider and the label's text for a type name.
    std::vector<std::string> NewestRows() const {
        std::vector<std::string> rows;
        Smeltry::Trellin* view = Newest();
        // The component decides how the view is read. A view without an InspectorView is taken to
        // be a list view and must have a ButtonList.
        if (auto* inspector = view->GetComponent<InspectorView>()) {
            Smeltry::Transform* parent = inspector->parent->GetTransform();
            for (int i = 0; i < parent->ChildCount(); ++i) {
                Smeltry::Trellin* row = parent->GetChild(i)->GetTrellin();
                // The kind of row follows from what the templates carry: a DataMemberBehaviour
                // marks a member, a Text on the row itself marks a type name, and a row with
                // neither counts as a divider.
                if (auto* member = row->GetComponent<DataMemberBehaviour>()) {
                    rows.push_back(member->memberNameText->text() + " = " + member->memberValueText->text());
                } else if (auto* text = row->GetComponent<Smeltry::Text>()) {
                    rows.push_back(text->text());
                } else {
                    rows.push_back("|");
                }
            }
            return rows;
        }
        Smeltry::Button* rowTemplate = view->GetComponent<ButtonList>()->actionButtonTemplate.Get();
        // Rows are looked up beside the template, in the template's parent, so the template turns
        // up in the walk and is left out by comparing objects. Otherwise its own label would
        // appear as an extra row.
        Smeltry::Transform* container = rowTemplate->GetTransform()->Parent();
        for (int i = 0; i < container->ChildCount(); ++i) {
            Smeltry::Trellin* row = container->GetChild(i)->GetTrellin();
            if (row != rowTemplate->GetTrellin()) rows.push_back(LabelOf(*row));
        }
        return rows;
    }

    // Clicks the newest list view's row of that text, or its inspect button.
    void Click(const std::string& text, bool inspect = false) const {
        Smeltry::Button* rowTemplate = Newest()->GetComponent<ButtonList>()->actionButtonTemplate.Get();
        Smeltry::Transform* container = rowTemplate->GetTransform()->Parent();
        for (int i = 0; i < container->ChildCount(); ++i) {
            Smeltry::Trellin* row = container->GetChild(i)->GetTrellin();
            if (row == rowTemplate->GetTrellin() || LabelOf(*row) != text) continue;
            Smeltry::Button* button = row->GetComponent<Smeltry::Button>();
            // Each row holds two buttons: the row itself, which selects the item, and the nested
            // one, which inspects it.
            if (inspect)
                button = row->GetTransform()->GetChild(1)->GetTrellin()->GetComponent<Smeltry::Button>();
            button->onClick.Invoke();
            // Stops at the first match, so of two rows with the same text only the first is
            // pressed. It also avoids walking on through rows that the click may have changed.
            return;
        }
        // Marks the test as failed but lets it run on, so the checks after a missed click still
        // report.
        ADD_FAILURE() << "no row " << text;
    }

    DebugMenuRig rig;
    // Set by AddInspector. The component belongs to its engine object, and this is only a pointer
    // to it.
    InspectorPage* page = nullptr;
};

// Takes the stack through 0, 1, 2, 1 and 0 views. Back and home become usable with the first view,
// and back is disabled again once the last one is gone.
TEST_F(InspectorPageTest, BackAndHomeFollowTheStack) {
    EXPECT_FALSE(page->backStackButton->interactable());
    EXPECT_FALSE(page->homeButton->interactable());
    page->sceneViewButton->onClick.Invoke();
    EXPECT_TRUE(page->backStackButton->interactable());
    EXPECT_TRUE(page->homeButton->interactable());
    page->shelfViewButton->onClick.Invoke();
    EXPECT_EQ(Stack().Views().size(), 2u);

    page->backStackButton->onClick.Invoke();
    EXPECT_EQ(Stack().Views().size(), 1u);
    page->homeButton->onClick.Invoke();
    EXPECT_TRUE(Stack().IsEmpty());
    EXPECT_FALSE(page->backStackButton->interactable());
    int changes = 0;
    // Subscribed only when the stack is already empty, so the earlier steps are not counted. It is
    // declared after changes, which the handler refers to, and is therefore destroyed first.
    const Smeltry::Subscription counting = Stack().OnStackChanged().Add([&changes] { ++changes; });
    Stack().Back();
    EXPECT_EQ(changes, 0) << "back on an empty stack says nothing";
    Stack().ClearStack();
    EXPECT_EQ(changes, 1) << "clearing always says so";
}

TEST_F(InspectorPageTest, SelectingAnObjectOpensItsChildrenAndAChildlessOneNothing) {
    Smeltry::Trellin* gate = Smeltry::Trellin::Create("Gate");
    Smeltry::Trellin::Create("Left", gate->GetTransform());
    Smeltry::Trellin::Create("Right", gate->GetTransform());
    Smeltry::Trellin::Create("Rock");
    page->sceneViewButton->onClick.Invoke();
    // Only root objects are listed, in the order they were made: Left and Right belong to Gate and
    // do not appear until Gate is opened.
    EXPECT_EQ(NewestRows(), (std::vector<std::string>{"Gate", "Rock"})) << "the menu is in no loaded scene";

    Click("Rock");
    // Rock has no children, so its click must leave the scene list as the only view. Gate has two,
    // so the next click adds a second view.
    EXPECT_EQ(Stack().Views().size(), 1u);
    Click("Gate");
    // Fatal on purpose: without a second view, the rows below would be read from the scene list.
    ASSERT_EQ(Stack().Views().size(), 2u);
    EXPECT_EQ(NewestRows(), (std::vector<std::string>{"Left", "Right"}));
}

TEST_F(InspectorPageTest, ASceneObjectIsDrawnAsItsComponentsAndAPlainObjectAsItsMembers) {
    Smeltry::Trellin* crateObject = Smeltry::Trellin::Create("Crate");
    auto* crate = crateObject->AddComponent<InspectedCrate>();
    page->sceneViewButton->onClick.Invoke();
    // Presses the inspect button. A plain click would open nothing, as the crate has no children.
    Click("Crate", true);
    const std::vector<std::string> rows = NewestRows();
    // These rows must follow one another without a gap: divider, type name, display properties,
    // then the type's own public fields. Slot and oldRounds would break the run if they were
    // drawn, and inherited fields may not stand inside it either.
    const std::vector<std::string> crateRows = {
        "|",           "InspectedCrate", "Weight = 2.5", "Broken = The crate's lid is stuck",
        "rounds = 12", "label = ammo",   "target = "};
    ASSERT_GE(rows.size(), 2u);
    // The object's own Transform comes before the crate that was added to it, so the first divider
    // and type name belong to the Transform.
    EXPECT_EQ(rows[0], "|");
    EXPECT_EQ(rows[1], "Transform");
    const auto at = std::search(rows.begin(), rows.end(), crateRows.begin(), crateRows.end());
    EXPECT_NE(at, rows.end()) << ::testing::PrintToString(rows);
    for (const std::string& row : rows) {
        // rfind with position 0 matches only at the start of the row, so npos means the row does
        // not begin with that name.
        EXPECT_EQ(row.rfind("Slot", 0), std::string::npos) << "a property with an index is not drawn";
        EXPECT_EQ(row.rfind("oldRounds", 0), std::string::npos) << "a deprecated member is not drawn";
        EXPECT_EQ(row.rfind("Opened", 0), std::string::npos) << "only display properties are read";
    }
    EXPECT_EQ(crate->openedReads, 0);

    // The same crate is now passed directly instead of through its scene object. The new view goes
    // on top of the stack, so NewestRows reads this one.
    Stack().AddInspectorView(InspectorTargetOf(crate));
    const std::vector<std::string> plain = NewestRows();
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0], "Weight = 2.5") << "no divider and no type name for a plain object";
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "size = 3"), 2) << "an inherited protected field, twice";
    EXPECT_EQ(std::count(plain.begin(), plain.end(), "seal = wax"), 1) << "an inherited private field, once";
}

TEST_F(InspectorPageTest, NumbersAndNothingCannotBeInspectedButATextCan) {
    for (const std::any& number : {std::any(5), std::any(2.5f), std::any(true), std::any('x')}) {
        // Written as try and catch because the message is checked too. An exception of another
        // type is not caught here and fails the test.
        try {
            Stack().AddInspectorView(number);
            ADD_FAILURE() << "a primitive was inspected";
        } catch (const Smeltry::ArgumentException& refused) {
            EXPECT_STREQ(refused.what(), "Target object cannot be a primitive type");
        }
    }
    try {
        // A null target is refused with its own exception type, which names the parameter, unlike
        // the primitives above.
        Stack().AddInspectorView(InspectorTargetOf(nullptr));
        ADD_FAILURE() << "nothing was inspected";
    } catch (const Smeltry::ArgumentNullException& refused) {
        EXPECT_EQ(refused.ParamName(), "targetObject");
    }
    // Five refused calls must leave nothing behind: a target is turned down without a half-made
    // view staying on the stack.
    EXPECT_TRUE(Stack().IsEmpty());
    // The text is wrapped in std::string explicitly, because std::any built from a bare literal
    // would hold a const char pointer. The view opens but has no rows.
    Stack().AddInspectorView(std::any(std::string("a text")));
    EXPECT_EQ(Stack().Views().size(), 1u);
    EXPECT_TRUE(NewestRows().empty());
}

// One view is open when the menu is hidden. The stack is checked only after the menu is shown
// again, so the test does not settle which of the two calls empties it.
TEST_F(InspectorPageTest, ShowingTheMenuAgainStartsFromAnEmptyStack) {
    page->sceneViewButton->onClick.Invoke();
    rig.menu->Hide();
    rig.menu->Show();
    EXPECT_TRUE(Stack().IsEmpty());
}

TEST_F(InspectorPageTest, TheShelfListsItsItemsAndOpensThem) {
    Smeltry::Trellin* crateObject = Smeltry::Trellin::Create("Crate");
    auto* crate = crateObject->AddComponent<InspectedCrate>();
    page->Shelf.Add(InspectorTargetOf(crate), "The crate");
    // Added without a title, so the row falls back to the object's name, "Crate". The text added
    // next is listed as its own content.
    page->Shelf.Add(InspectorTargetOf(crateObject));
    page->Shelf.Add(std::any(std::string("loose")));
    page->shelfViewButton->onClick.Invoke();
    EXPECT_EQ(NewestRows(), (std::vector<std::string>{"The crate", "Crate", "loose"}));
    Click("The crate");
    // An item opened from the shelf is drawn as a plain object: its members start at once, with no
    // divider or type name.
    EXPECT_EQ(NewestRows()[0], "Weight = 2.5");

    // A newly made target removes the entry added earlier, so entries are matched by what they
    // point at. The crate's scene object is a different item and stays, leaving 2 of the 3.
    page->Shelf.Remove(InspectorTargetOf(crate));
    EXPECT_EQ(page->Shelf.Items().size(), 2u);
    EXPECT_THROW(page->Shelf.Add(InspectorTargetOf(nullptr)), Smeltry::ArgumentNullException);
}

// Predicates are passed as shared pointers, which gives each an identity: std::function objects
// cannot be compared with each other, yet the selector has to recognise one it already holds and
// find the one to remove.
TEST(SelectorTest, TheNewestHoldingPredicateChoosesAndARecordedOneIsRefused) {
    Selector<int, std::string> selector;
    const auto any = std::make_shared<const std::function<bool(const int&)>>([](const int&) { return true; });
    const auto even =
        std::make_shared<const std::function<bool(const int&)>>([](const int& n) { return n % 2 == 0; });
    selector.AddMatcher(any, "any");
    selector.AddMatcher(even, "even");
    // 4 satisfies both predicates and the later one wins; 3 satisfies only the first.
    EXPECT_EQ(selector.Select(4), "even");
    EXPECT_EQ(selector.Select(3), "any");
    // The refusal depends on the predicate alone: a different value does not make it a new entry.
    EXPECT_THROW(selector.AddMatcher(any, "again"), Smeltry::ArgumentException);
    selector.RemoveMatcher(even);
    EXPECT_EQ(selector.Select(4), "any");
    selector.RemoveMatcher(any);
    EXPECT_EQ(selector.Select(4), "");
}

}  // namespace
}  // namespace VORN::DebugMenu
