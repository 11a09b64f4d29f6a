/*
 * Builds a debug menu with the log, e-mail and information pages out of bare scene objects, so
 * that a test can click through the real page code. DebugPagesRig::Make has DebugMenuRig::Make lay
 * out the menu and hooks AddPages into its callback, which runs while the menu's object is still
 * inactive. AddPages makes the information page first, since the e-mail page borrows its two
 * sub-pages, then the log page, and last hands the finished list to the menu. Afterwards a test
 * reaches the pages through the rig's pointers and finds log rows with RowsSaying.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "debug/menu/debug_log_page.h"
#include "debug/menu/debug_menu_test_support.h"
#include "debug/menu/email_page.h"
#include "debug/menu/information_page.h"
#include "engine/data/asset.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"

namespace VORN::DebugMenu::Testing {

// A sub-page laid out as scene data has it: a container holding the row template (a title and a
// value text, the value reading "-") and the separator template.
template <class Page>
Page* MakeInfoSubPage(const std::string& name, Smeltry::Transform* parent) {
    Smeltry::Trellin* object = Smeltry::Trellin::Create(name, parent);
    // Switched off before the component goes on, so that the page's fields are filled in while its
    // object is inactive.
    object->SetActive(false);
    auto* page = object->AddComponent<Page>();
    Smeltry::Trellin* rows = Smeltry::Trellin::Create("Rows", object->GetTransform());
    // The row template and the separator both sit inside the object that becomes the page's
    // container, beside whatever rows the page adds there.
    Smeltry::Trellin* row = Smeltry::Trellin::Create("Row", rows->GetTransform());
    auto* element = row->AddComponent<InfoElement>();
    element->title = Smeltry::Trellin::Create("Title", row->GetTransform())->AddComponent<Smeltry::Text>();
    element->value = Smeltry::Trellin::Create("Value", row->GetTransform())->AddComponent<Smeltry::Text>();
    element->value->SetText("-");
    Smeltry::Trellin* line = Smeltry::Trellin::Create("Separator", rows->GetTransform());
    // Page can be any component with the fields `container`, `elementTemplate` and `seperator`,
    // the last spelled just so.
    page->container = rows;
    page->elementTemplate = element;
    page->seperator = line;
    return page;
}

// The three pages on a debug menu, wired as the menu's template wires them: the log page (its row
// template with icon, text, background and button; the filter buttons with canvas groups), the
// e-mail page (hidden, without a tab) and the information page with its two sub-pages.
struct DebugPagesRig {
    DebugMenuRig menu;
    DebugLogPage* log = nullptr;
    EmailPage* email = nullptr;
    InformationPage* information = nullptr;
    // The rig owns the three icons and the log page is given their addresses. They live on the
    // heap, so moving the rig out of Make leaves those addresses valid, but the rig has to outlive
    // the page's use of them.
    std::unique_ptr<Smeltry::Sprite> infoIcon = std::make_unique<Smeltry::Sprite>();
    std::unique_ptr<Smeltry::Sprite> warningIcon = std::make_unique<Smeltry::Sprite>();
    std::unique_ptr<Smeltry::Sprite> errorIcon = std::make_unique<Smeltry::Sprite>();

    // `recipients`: the e-mail page's recipient list, loaded by the test.
    static DebugPagesRig Make(Smeltry::TextAsset* recipients = nullptr) {
        DebugPagesRig rig;
        // The empty list asks for no plain pages. The lambda may hold `rig` by reference because
        // DebugMenuRig::Make calls it before returning and does not keep it.
        rig.menu = DebugMenuRig::Make(
            {}, [&rig, recipients](DebugMenuRig& menu) { rig.AddPages(menu, recipients); });
        return rig;
    }

    // The menu comes in as a parameter because this rig's own `menu` is assigned only after
    // DebugMenuRig::Make has returned; until then `menu.menu` is null.
    void AddPages(DebugMenuRig& menuRig, Smeltry::TextAsset* recipients) {
        DebugPagesRig& rig = *this;
        Smeltry::Transform* root = menuRig.menu->rootObject->GetTransform();

        Smeltry::Trellin* informationObject = Smeltry::Trellin::Create("Information", root);
        informationObject->SetActive(false);
        rig.information = informationObject->AddComponent<InformationPage>();
        rig.information->buttonText = "Info";
        rig.information->backButton = MakeLabelledButton("Back", informationObject->GetTransform());
        rig.information->buildInfoButton = MakeLabelledButton("Build", informationObject->GetTransform());
        rig.information->deviceInfoButton = MakeLabelledButton("Device", informationObject->GetTransform());
        // The sub-pages are children of the information page's object, so they can only be active
        // in the scene while that page is.
        rig.information->buildInfoPage =
            MakeInfoSubPage<CloudBuildInfoPage>("BuildInfo", informationObject->GetTransform());
        rig.information->deviceInfoPage =
            MakeInfoSubPage<DeviceInfoPage>("DeviceInfo", informationObject->GetTransform());

        Smeltry::Trellin* emailObject = Smeltry::Trellin::Create("Email", root);
        emailObject->SetActive(false);
        // `buttonText` is left untouched here, unlike on the other two pages, and that is what
        // leaves this page without a tab.
        rig.email = emailObject->AddComponent<EmailPage>();
        rig.email->backButton = MakeLabelledButton("Back", emailObject->GetTransform());
        rig.email->sendEmailButton = MakeLabelledButton("Send", emailObject->GetTransform());
        rig.email->emailDropdown = Smeltry::Trellin::Create("Recipients", emailObject->GetTransform())
                                       ->AddComponent<Smeltry::Dropdown>();
        rig.email->subjectText = Smeltry::Trellin::Create("Subject", emailObject->GetTransform())
                                     ->AddComponent<Smeltry::InputField>();
        rig.email->bodyText =
            Smeltry::Trellin::Create("Body", emailObject->GetTransform())->AddComponent<Smeltry::Text>();
        // May be null: EmailPage::Awake then adds no options to the dropdown.
        rig.email->emailAddressesJson = recipients;
        // Shared with the information page, not copies: the report takes its build and device
        // manifests from the very sub-pages made above.
        rig.email->cloudBuildInfoPage = rig.information->buildInfoPage;
        rig.email->deviceInfoPage = rig.information->deviceInfoPage;

        Smeltry::Trellin* logObject = Smeltry::Trellin::Create("Log", root);
        logObject->SetActive(false);
        rig.log = logObject->AddComponent<DebugLogPage>();
        rig.log->buttonText = "Log";
        rig.log->backButton = MakeLabelledButton("Back", logObject->GetTransform());
        rig.log->infoIcon = rig.infoIcon.get();
        rig.log->warningIcon = rig.warningIcon.get();
        rig.log->errorIcon = rig.errorIcon.get();
        auto* scroll = Smeltry::Trellin::Create("Scroll", logObject->GetTransform())
                           ->AddComponent<Smeltry::ScrollRect>();
        rig.log->scrollRect = scroll;
        Smeltry::Trellin* rows = Smeltry::Trellin::Create("Rows", scroll->GetTransform());
        rig.log->container = rows;
        Smeltry::Trellin* row = Smeltry::Trellin::Create("Row", rows->GetTransform());
        // The element, its background and its button share the row's object, while icon and text
        // are children of their own.
        auto* entry = row->AddComponent<LogEntryElement>();
        entry->background = row->AddComponent<Smeltry::Image>();
        entry->button = row->AddComponent<Smeltry::Button>();
        entry->icon = Smeltry::Trellin::Create("Icon", row->GetTransform())->AddComponent<Smeltry::Image>();
        entry->text = Smeltry::Trellin::Create("Text", row->GetTransform())->AddComponent<Smeltry::Text>();
        rig.log->entryPrefab = entry;
        rig.log->clearButton = MakeLabelledButton("Clear", logObject->GetTransform());
        // Each pair joins a member pointer of the log page to an object name, so another filter
        // button needs just one more pair. The names differ in length, but std::pair deduces
        // `const char*` for them, which gives the list a single element type.
        for (auto [field, name] : {std::pair{&DebugLogPage::toggleInfoButton, "InfoFilter"},
                                   std::pair{&DebugLogPage::toggleWarningsButton, "WarningsFilter"},
                                   std::pair{&DebugLogPage::toggleErrorButton, "ErrorsFilter"}}) {
            Smeltry::Button* toggle = MakeLabelledButton(name, logObject->GetTransform());
            // The canvas group sits on the button's own object, not on its text child.
            toggle->GetTrellin()->AddComponent<Smeltry::CanvasGroup>();
            rig.log->*field = toggle;
        }
        // The widgets of the stack trace view are children of this object, so switching it on or
        // off takes them along.
        Smeltry::Trellin* trace = Smeltry::Trellin::Create("StackTrace", logObject->GetTransform());
        rig.log->stackTraceContainer = trace;
        rig.log->stackTraceBackButton = MakeLabelledButton("TraceBack", trace->GetTransform());
        rig.log->emailStackTraceButton = MakeLabelledButton("TraceEmail", trace->GetTransform());
        rig.log->stackTraceText =
            Smeltry::Trellin::Create("TraceText", trace->GetTransform())->AddComponent<Smeltry::Text>();
        rig.log->stackTraceLogText =
            Smeltry::Trellin::Create("TraceMessage", trace->GetTransform())->AddComponent<Smeltry::Text>();

        // Assigned, not appended: the menu's order is log, e-mail, information, whatever the order
        // of creation above.
        menuRig.menu->pages = {Smeltry::Ref<AbstractDebugMenuTabPage>(rig.log),
                               Smeltry::Ref<AbstractDebugMenuTabPage>(rig.email),
                               Smeltry::Ref<AbstractDebugMenuTabPage>(rig.information)};
    }

    // The log page's rows of that text, oldest first (the engine may log its own lines too).
    std::vector<LogEntryElement*> RowsSaying(const std::string& text) const {
        std::vector<LogEntryElement*> rows;
        for (const auto& held : log->AllLogs()) {
            // A reference that yields null is skipped. The text must match in full: "Gate lost"
            // does not find a row saying "Gate lost!". Without a match the result is empty, so a
            // caller that takes element 0 must know the row exists.
            if (LogEntryElement* row = held.Get(); row != nullptr && row->TextComponent()->text() == text)
                rows.push_back(row);
        }
        return rows;
    }
};

}  // namespace VORN::DebugMenu::Testing
