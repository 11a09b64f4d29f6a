/*
 * Runs the inspector tab: buttons on the page push views onto a stack, and rows in those views
 * push further views. A scene view lists objects and descends into their children, a shelf view
 * lists what code has put aside, and both lead to an inspector view, which turns a target into
 * rows through an InspectorConfig. Views are clones of templates, filled first and pushed
 * afterwards; the push raises the stack's change event, from which the page sets its Back and Home
 * buttons. Row callbacks keep engine objects in a Ref and look them up again on the click, because
 * the object may be gone by then. The configuration selector is shared and has to be filled before
 * a view relies on it, which the page does in Awake.
 */
#include "debug/menu/inspector_page.h"

#include <typeinfo>
#include <utility>

#include "debug/menu/button_list.h"
#include "engine/object/exceptions.h"
#include "engine/object/object.h"
#include "engine/reflect/type_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"

namespace VORN::DebugMenu {

namespace {

// Compares the exact type held, with no conversions: a boxed int matches, while a std::string, an
// enum or a pointer does not. An empty target has type void and so gives false; CheckTarget tests
// for that case first.
bool IsPrimitiveTarget(const InspectorTarget& target) {
    const std::type_info& type = target.type();
    for (const std::type_info* primitive :
         {&typeid(bool), &typeid(char), &typeid(signed char), &typeid(unsigned char), &typeid(char16_t),
          &typeid(char32_t), &typeid(wchar_t), &typeid(short), &typeid(unsigned short), &typeid(int),
          &typeid(unsigned int), &typeid(long), &typeid(unsigned long), &typeid(long long),
          &typeid(unsigned long long), &typeid(float), &typeid(double), &typeid(long double)}) {
        if (type == *primitive) return true;
    }
    return false;
}

// Missing means either an empty box or a boxed Smeltry::Object* that is null. The cast matches
// that exact pointer type, so a box holding some other pointer type counts as present even when
// that pointer is null.
bool IsMissingTarget(const InspectorTarget& target) {
    if (!target.has_value()) return true;
    if (const auto* object = std::any_cast<Smeltry::Object*>(&target)) return *object == nullptr;
    return false;
}

// The shelf's text form of an item without a name.
std::string ShelfTextOf(const InspectorTarget& target) {
    if (const Smeltry::Object* object = InspectedObject(target)) return object->Name();
    if (const auto* text = std::any_cast<std::string>(&target)) return *text;
    return Smeltry::DemangledName(target.type());
}

// Compares by identity. The null test matters: two plain values both give a null object and would
// otherwise count as the same item.
bool SameShelfObject(const InspectorTarget& a, const InspectorTarget& b) {
    const Smeltry::Object* objectA = InspectedObject(a);
    return objectA != nullptr && objectA == InspectedObject(b);
}

}  // namespace

// The same object may be added twice and then has two items; Remove takes off both. Plain values
// hold no engine object, so Remove leaves them in place.
void InspectorShelf::Add(const InspectorTarget& obj, const std::string& name) {
    if (IsMissingTarget(obj)) throw Smeltry::ArgumentNullException("obj");
    shelvedItems.push_back(InspectorShelfItem{name.empty() ? ShelfTextOf(obj) : name, obj});
}

void InspectorShelf::Remove(const InspectorTarget& obj) {
    std::erase_if(shelvedItems,
                  [&obj](const InspectorShelfItem& item) { return SameShelfObject(item.Object, obj); });
}

void SceneHierarchyViewStackElement::Describe(Smeltry::TypeBuilder<SceneHierarchyViewStackElement>& t) {
    t.Field("buttonList", &SceneHierarchyViewStackElement::buttonList);
}

// Rows are appended without clearing the list, so this expects a freshly cloned view; a second
// call would add its rows after the first ones.
void SceneHierarchyViewStackElement::Init(
    const std::vector<Smeltry::Trellin*>& objects,
    const std::function<void(const Smeltry::Ref<Smeltry::Trellin>&)>& onSelected,
    const std::function<void(const Smeltry::Ref<Smeltry::Trellin>&)>& onInspectionRequested) {
    ButtonList* list = buttonList.Get();
    if (list == nullptr) return;
    for (Smeltry::Trellin* object : objects) {
        const Smeltry::Ref<Smeltry::Trellin> held(object);
        Smeltry::Button* row = list->AddButton(object->Name(), [onSelected, held] { onSelected(held); });
        // The row template carries a second, smaller button that opens the object itself.
        for (Smeltry::Button* inner : row->GetTrellin()->GetComponentsInChildren<Smeltry::Button>(true)) {
            // The search can return the row's own button too, which already descends on a click.
            // The first other button found gets the inspect action, and the break leaves further
            // ones alone.
            if (inner == row) continue;
            inspectClicks.Add(
                inner->onClick.Add(this, [onInspectionRequested, held] { onInspectionRequested(held); }));
            break;
        }
    }
}

void ShelfView::Describe(Smeltry::TypeBuilder<ShelfView>& t) {
    t.Field("buttonList", &ShelfView::buttonList);
}

// Clears the list first, so a repeated call replaces the rows. Names and targets are read here
// once; an item shelved later does not show up in a view already open.
void ShelfView::Init(const std::vector<InspectorShelf::InspectorShelfItem>& items,
                     const std::function<void(const InspectorTarget&)>& onInspectionRequested) {
    ButtonList* list = buttonList.Get();
    if (list == nullptr) return;
    list->Clear();
    for (const auto& item : items) {
        // Each item goes into one of two captures. For an engine object, held refers to it and
        // value stays empty, so no raw pointer is kept in the callback; for a boxed string, held
        // is null and value carries a copy. On a click a filled value is passed on as it is, a
        // live object is boxed anew, and an object that has gone makes the click do nothing.
        const Smeltry::Ref<Smeltry::Object> held(InspectedObject(item.Object));
        const InspectorTarget value =
            InspectedObject(item.Object) != nullptr ? InspectorTarget() : item.Object;
        list->AddButton(item.Name, [onInspectionRequested, held, value] {
            if (value.has_value()) {
                onInspectionRequested(value);
            } else if (Smeltry::Object* object = held.Get()) {
                onInspectionRequested(InspectorTargetOf(object));
            }
        });
    }
}

void InspectorView::Describe(Smeltry::TypeBuilder<InspectorView>& t) {
    t.Field("parent", &InspectorView::parent);
}

void InspectorView::CheckTarget(const InspectorTarget& targetObject) {
    if (IsMissingTarget(targetObject)) throw Smeltry::ArgumentNullException("targetObject");
    if (IsPrimitiveTarget(targetObject)) throw Smeltry::ArgumentException(kPrimitiveTargetMessage);
}

void InspectorView::InspectObject(const InspectorTarget& targetObject,
                                  std::shared_ptr<InspectorConfig> config) {
    // Checked before anything is cleared, so a refused target leaves the rows already shown
    // untouched.
    CheckTarget(targetObject);
    if (!config) config = InspectorConfig::ConfigSelector().Select(targetObject);
    // The selector gives a null configuration when no predicate holds; the view then stays as it
    // was.
    if (!config) return;
    BuildInspector(targetObject, *config);
}

// Old rows are removed before the new instructions run, and the instructions run in list order,
// which sets the order of the rows. The instructions themselves live only until the loop ends.
void InspectorView::BuildInspector(const InspectorTarget& targetObject, const InspectorConfig& config) {
    ClearInspector();
    Smeltry::Trellin* rows = parent.Get();
    if (rows == nullptr) return;
    for (const auto& instruction : config.GetDrawInstructions(targetObject))
        instruction->Run(rows->GetTransform());
}

void InspectorView::ClearInspector() {
    Smeltry::Trellin* rows = parent.Get();
    if (rows == nullptr) return;
    Smeltry::Transform* container = rows->GetTransform();
    // The loop ends only when the child count reaches zero, so each removal must take effect at
    // once; a deferred destroy would leave the count unchanged and the loop would not finish.
    while (container->ChildCount() > 0)
        Smeltry::Object::DestroyImmediate(container->GetChild(0)->GetTrellin());
}

void InspectorStack::Templates::Describe(Smeltry::TypeBuilder<Templates>& t) {
    t.Field("sceneHierarchyView", &Templates::sceneHierarchyView);
    t.Field("inspectorView", &Templates::inspectorView);
    t.Field("shelfView", &Templates::shelfView);
}

void InspectorStack::Describe(Smeltry::TypeBuilder<InspectorStack>& t) {
    t.Field("templates", &InspectorStack::templates);
    t.Field("parent", &InspectorStack::parent);
}

// Gives null when the template or the parent is unset, and callers then push nothing. The clone is
// made the last sibling to lie in front of earlier views, and is activated explicitly so that an
// inactive template still gives a visible view.
template <class View>
View* InspectorStack::CloneView(const Smeltry::Ref<View>& viewTemplate) {
    View* original = viewTemplate.Get();
    Smeltry::Trellin* under = parent.Get();
    if (original == nullptr || under == nullptr) return nullptr;
    View* view = Smeltry::Instantiate(original, under->GetTransform());
    view->GetTransform()->SetAsLastSibling();
    view->GetTrellin()->SetActive(true);
    return view;
}

// The event follows the append, so a listener asking IsEmpty already sees the new view counted.
void InspectorStack::Push(Smeltry::Trellin* view) {
    stack.emplace_back(view);
    onStackChanged.Invoke();
}

void InspectorStack::AddSceneHierarchyView(const std::vector<Smeltry::Trellin*>& objects) {
    auto* view = CloneView(templates.sceneHierarchyView);
    if (view == nullptr) return;
    // The callbacks outlive this call, so they reach the stack through a Ref and ignore the click
    // if it has gone.
    const Smeltry::Ref<InspectorStack> self(this);
    view->Init(
        objects,
        [self](const Smeltry::Ref<Smeltry::Trellin>& object) {
            if (InspectorStack* s = self.Get()) s->Descend(object);
        },
        [self](const Smeltry::Ref<Smeltry::Trellin>& object) {
            InspectorStack* s = self.Get();
            if (s != nullptr && object.Get() != nullptr) s->AddInspectorView(InspectorTargetOf(object.Get()));
        });
    Push(view->GetTrellin());
}

// An object with three children leads to a new view of three rows; one without children, or one
// that has gone, leaves the stack as it is.
void InspectorStack::Descend(const Smeltry::Ref<Smeltry::Trellin>& object) {
    Smeltry::Trellin* selected = object.Get();
    if (selected == nullptr) return;
    std::vector<Smeltry::Trellin*> children;
    Smeltry::Transform* transform = selected->GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        children.push_back(transform->GetChild(i)->GetTrellin());
    if (!children.empty()) AddSceneHierarchyView(children);
}

void InspectorStack::AddShelfView(const InspectorShelf& shelf) {
    auto* view = CloneView(templates.shelfView);
    if (view == nullptr) return;
    const Smeltry::Ref<InspectorStack> self(this);
    view->Init(shelf.Items(), [self](const InspectorTarget& target) {
        if (InspectorStack* s = self.Get()) s->AddInspectorView(target);
    });
    Push(view->GetTrellin());
}

void InspectorStack::AddInspectorView(const InspectorTarget& targetObject,
                                      std::shared_ptr<InspectorConfig> config) {
    // InspectObject makes the same check, but by then the clone exists; checking here first keeps
    // a refused target from leaving an unpushed view under the parent.
    InspectorView::CheckTarget(targetObject);
    auto* view = CloneView(templates.inspectorView);
    if (view == nullptr) return;
    view->InspectObject(targetObject, std::move(config));
    Push(view->GetTrellin());
}

void InspectorStack::Back() {
    if (stack.empty()) return;
    // The view may already have been destroyed elsewhere; its entry is popped all the same, so one
    // call always removes one entry.
    if (Smeltry::Trellin* newest = stack.back().Get()) Smeltry::Object::Destroy(newest);
    stack.pop_back();
    onStackChanged.Invoke();
}

void InspectorStack::ClearStack() {
    while (!stack.empty()) {
        if (Smeltry::Trellin* newest = stack.back().Get()) Smeltry::Object::Destroy(newest);
        stack.pop_back();
    }
    // Raised once after the loop: clearing three views gives one event, and listeners find the
    // stack empty.
    onStackChanged.Invoke();
}

void InspectorPage::Describe(Smeltry::TypeBuilder<InspectorPage>& t) {
    t.Field("builtInPrefabs", &InspectorPage::builtInPrefabs);
    t.Field("stack", &InspectorPage::stack);
    t.Field("homeButton", &InspectorPage::homeButton);
    t.Field("backStackButton", &InspectorPage::backStackButton);
    t.Field("sceneViewButton", &InspectorPage::sceneViewButton);
    t.Field("shelfViewButton", &InspectorPage::shelfViewButton);
}

void InspectorPage::Awake() {
    InspectorConfig::Init(builtInPrefabs);
}

void InspectorPage::Start() {
    if (Smeltry::Button* scene = sceneViewButton.Get())
        clicks.Add(scene->onClick.Add(this, [this] { ShowSceneView(); }));
    if (Smeltry::Button* shelf = shelfViewButton.Get())
        clicks.Add(shelf->onClick.Add(this, [this] { ShowShelfView(); }));
    if (Smeltry::Button* home = homeButton.Get()) {
        clicks.Add(home->onClick.Add(this, [this] {
            if (InspectorStack* views = stack.Get()) views->ClearStack();
        }));
    }
    if (Smeltry::Button* back = backStackButton.Get()) {
        clicks.Add(back->onClick.Add(this, [this] {
            if (InspectorStack* views = stack.Get()) views->Back();
        }));
    }
    // The subscription below reports later changes only, so the starting state is set here
    // directly.
    UpdateButtonStates();
    if (InspectorStack* views = stack.Get())
        clicks.Add(views->OnStackChanged().Add(this, [this] { UpdateButtonStates(); }));
}

// Enabling the page drops the views left from its last use, so it opens with an empty stack.
void InspectorPage::OnEnable() {
    if (InspectorStack* views = stack.Get()) views->ClearStack();
}

// Both buttons follow the number of stack entries: going back from a single view disables them, as
// does an unset stack.
void InspectorPage::UpdateButtonStates() {
    const InspectorStack* views = stack.Get();
    const bool hasViews = views != nullptr && !views->IsEmpty();
    if (Smeltry::Button* back = backStackButton.Get()) back->SetInteractable(hasViews);
    if (Smeltry::Button* home = homeButton.Get()) home->SetInteractable(hasViews);
}

// Scenes with two and three roots give one view of five rows. It is pushed on top of the views
// already open, so Back returns to them.
void InspectorPage::ShowSceneView() {
    InspectorStack* views = stack.Get();
    if (views == nullptr) return;
    std::vector<Smeltry::Trellin*> roots;
    for (int i = 0; i < Smeltry::SceneManager::SceneCount(); ++i) {
        for (Smeltry::Trellin* root : Smeltry::SceneManager::GetSceneAt(i).GetRootTrellins())
            roots.push_back(root);
    }
    views->AddSceneHierarchyView(roots);
}

void InspectorPage::ShowShelfView() {
    if (InspectorStack* views = stack.Get()) views->AddShelfView(Shelf);
}

}  // namespace VORN::DebugMenu
