/*
 * Turns engine log messages into a scrolling list of rows that can be filtered, cleared, opened
 * and mailed. A message goes from HandleLog into a bounded queue; Update empties that queue
 * through AddLogEntry, which clones a row, hands it to its type's filter and trims the oldest. The
 * page and the filters hold refs to the same rows, so a removal has to reach both lists. Awake
 * must have built the filters before a row can be made, whereas listening may start earlier and
 * just fills the queue.
 */
#include "debug/menu/debug_log_page.h"

#include <algorithm>
#include <utility>

#include "debug/menu/email_page.h"
#include "engine/reflect/type_registry.h"
#include "engine/render/sprite.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/scene/trellin.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace VORN::DebugMenu {

namespace {

constexpr const char* kLogPageSeparator = "----------------------------------";

void SetObjectActive(const Smeltry::Ref<Smeltry::Trellin>& object, bool active) {
    if (Smeltry::Trellin* o = object.Get()) o->SetActive(active);
}

}  // namespace

void LogEntryElement::Describe(Smeltry::TypeBuilder<LogEntryElement>& t) {
    t.Field("icon", &LogEntryElement::icon);
    t.Field("text", &LogEntryElement::text);
    t.Field("background", &LogEntryElement::background);
    t.Field("button", &LogEntryElement::button);
}

// Holds one action at a time: a second call replaces the first subscription, and a row without a
// button is left with an empty one.
void LogEntryElement::OnClick(std::function<void()> action) {
    Smeltry::Button* rowButton = button.Get();
    click = rowButton != nullptr ? rowButton->onClick.Add(this, std::move(action)) : Smeltry::Subscription();
}

LogTypeData::LogTypeData(Smeltry::Button* toggleButton, Smeltry::Sprite* iconSprite) : icon(iconSprite) {
    // Without a toggle button the filter still collects rows, but it has no listener and nothing
    // to dim, so it stays visible unless HandleToggleFilter is called directly.
    if (toggleButton == nullptr) return;
    toggleListener = toggleButton->onClick.Add(this, &LogTypeData::HandleToggleFilter);
    toggleFilterCanvasGroup =
        Smeltry::Ref<Smeltry::CanvasGroup>(toggleButton->GetTrellin()->GetComponent<Smeltry::CanvasGroup>());
}

void LogTypeData::AddLog(LogEntryElement* row) {
    logs.emplace_back(row);
}

void LogTypeData::Clear() {
    for (const auto& row : logs) {
        if (LogEntryElement* element = row.Get()) {
            // The row is still a child of the container until the destruction takes effect, and
            // the background walk counts active children, so it is made inactive now.
            element->GetTrellin()->SetActive(false);
            Smeltry::Object::Destroy(element->GetTrellin());
        }
    }
    logs.clear();
}

// Matches on the resolved pointer, so the call has to come while the row still resolves; TrimRows
// makes it before destroying the row.
void LogTypeData::Forget(const LogEntryElement* row) {
    std::erase_if(logs, [row](const Smeltry::Ref<LogEntryElement>& held) { return held.Get() == row; });
}

void LogTypeData::HandleToggleFilter() {
    // Flipped first, as the alpha and the rows below both follow the new value: the first click
    // gives false, alpha 0.5 and inactive rows. Rows that arrive later read the flag through
    // IsVisible.
    isVisible = !isVisible;
    if (Smeltry::CanvasGroup* group = toggleFilterCanvasGroup.Get()) group->SetAlpha(isVisible ? 1.0f : 0.5f);
    for (const auto& row : logs) {
        if (LogEntryElement* element = row.Get()) element->GetTrellin()->SetActive(isVisible);
    }
}

void DebugLogPage::Describe(Smeltry::TypeBuilder<DebugLogPage>& t) {
    t.Field("infoIcon", &DebugLogPage::infoIcon);
    t.Field("warningIcon", &DebugLogPage::warningIcon);
    t.Field("errorIcon", &DebugLogPage::errorIcon);
    t.Field("scrollRect", &DebugLogPage::scrollRect);
    t.Field("container", &DebugLogPage::container);
    t.Field("entryPrefab", &DebugLogPage::entryPrefab);
    t.Field("clearButton", &DebugLogPage::clearButton);
    t.Field("toggleInfoButton", &DebugLogPage::toggleInfoButton);
    t.Field("toggleWarningsButton", &DebugLogPage::toggleWarningsButton);
    t.Field("toggleErrorButton", &DebugLogPage::toggleErrorButton);
    t.Field("stackTraceContainer", &DebugLogPage::stackTraceContainer);
    t.Field("stackTraceBackButton", &DebugLogPage::stackTraceBackButton);
    t.Field("stackTraceText", &DebugLogPage::stackTraceText);
    t.Field("stackTraceLogText", &DebugLogPage::stackTraceLogText);
    t.Field("emailStackTraceButton", &DebugLogPage::emailStackTraceButton);
    t.Field("oddBackgroundColor", &DebugLogPage::oddBackgroundColor);
    // Code can also write maxLogs directly, past this minimum, so HandleLog and TrimRows clamp it
    // to 1 again.
    t.Field("maxLogs", &DebugLogPage::maxLogs).Min(1);
}

void DebugLogPage::Awake() {
    // The template shares its type with the rows, so it is kept inactive and does not appear as an
    // entry. Its clones start inactive and are switched on by AddLogEntry.
    if (LogEntryElement* prefab = entryPrefab.Get()) prefab->GetTrellin()->SetActive(false);
    SetScrollViewShown(false);
    SetObjectActive(stackTraceContainer, false);
    if (Smeltry::Button* clear = clearButton.Get()) clicks.Add(clear->onClick.Add(this, [this] { Clear(); }));

    // The raw pointers stay valid while `filters` grows, because the vector moves the unique_ptrs
    // and not the objects they own. The map below relies on this for the page's whole life.
    LogTypeData* errors =
        filters.emplace_back(std::make_unique<LogTypeData>(toggleErrorButton.Get(), errorIcon.Get())).get();
    LogTypeData* info =
        filters.emplace_back(std::make_unique<LogTypeData>(toggleInfoButton.Get(), infoIcon.Get())).get();
    LogTypeData* warnings =
        filters.emplace_back(std::make_unique<LogTypeData>(toggleWarningsButton.Get(), warningIcon.Get()))
            .get();
    logTypeDatas[Smeltry::LogType::Log] = info;
    logTypeDatas[Smeltry::LogType::Warning] = warnings;
    logTypeDatas[Smeltry::LogType::Error] = errors;
    logTypeDatas[Smeltry::LogType::Assert] = errors;
    logTypeDatas[Smeltry::LogType::Exception] = errors;
    // After the filters' own listeners, so the colours follow the new visibility.
    for (Smeltry::Button* toggle :
         {toggleErrorButton.Get(), toggleInfoButton.Get(), toggleWarningsButton.Get()}) {
        if (toggle != nullptr) clicks.Add(toggle->onClick.Add(this, [this] { UpdateLogEntryBackgrounds(); }));
    }

    if (Smeltry::Button* back = stackTraceBackButton.Get()) {
        clicks.Add(back->onClick.Add(this, [this] {
            SetScrollViewShown(true);
            SetObjectActive(stackTraceContainer, false);
        }));
    }
    if (Smeltry::Button* email = emailStackTraceButton.Get()) {
        clicks.Add(email->onClick.Add(this, [this] { SendShownLogByEmail(); }));
    }
    StartListening();
}

void DebugLogPage::StartListening() {
    // Both OnMenuCreated and Awake call this, in whichever order they come; the flag keeps a
    // message from being queued twice.
    if (listening) return;
    listening = true;
    logListener = Smeltry::Debug::LogMessageReceived().Add(
        this, [this](const std::string& message, const std::string& stackTrace, Smeltry::LogType type) {
            HandleLog(message, stackTrace, type);
        });
}

void DebugLogPage::OnDestroy() {
    // The listener captures `this`, so it is dropped here, before a later message could reach a
    // destroyed page.
    logListener = Smeltry::Subscription();
}

void DebugLogPage::HandleLog(const std::string& logString, const std::string& stackTrace,
                             Smeltry::LogType type) {
    pendingLogs.push_back(PendingLog{logString, stackTrace, type});
    // One push and at most one pop hold the queue at the limit: with maxLogs 3, messages 0 to 4
    // leave 2, 3 and 4. The clamp also keeps a negative limit from becoming a huge size_t.
    if (pendingLogs.size() > static_cast<std::size_t>(std::max(maxLogs, 1))) pendingLogs.pop_front();
}

void DebugLogPage::Update() {
    if (!pendingLogs.empty()) {
        std::deque<PendingLog> arrived;
        // Swapped out before the loop, so a message logged while rows are being made lands in the
        // empty queue for the next frame and does not invalidate this iteration.
        arrived.swap(pendingLogs);
        for (const PendingLog& log : arrived) AddLogEntry(log.LogMessage, log.StackTrace, log.LogType);
        ScrollToBottom();
    }
    // Tested outside the block above, so rows added by a direct AddLogEntry call are coloured even
    // when the queue was empty.
    if (backgroundsStale) UpdateLogEntryBackgrounds();
}

const LogTypeData* DebugLogPage::FilterOf(Smeltry::LogType type) const {
    const auto found = logTypeDatas.find(type);
    return found == logTypeDatas.end() ? nullptr : found->second;
}

void DebugLogPage::AddLogEntry(const std::string& text, const std::string& stackTrace,
                               Smeltry::LogType logType) {
    LogEntryElement* prefab = entryPrefab.Get();
    Smeltry::Trellin* parent = container.Get();
    const auto filterEntry = logTypeDatas.find(logType);
    // Checked before anything is shown or cloned, so a message that cannot become a row changes
    // nothing. Until Awake has run the map is empty and this returns for every type.
    if (prefab == nullptr || parent == nullptr || filterEntry == logTypeDatas.end()) return;
    LogTypeData& filter = *filterEntry->second;
    SetScrollViewShown(true);
    LogEntryElement* row = Smeltry::Instantiate(prefab, parent->GetTransform());
    // Sibling order has to match age order: the colours alternate along it, and the newest row is
    // expected at the bottom.
    row->GetTransform()->SetAsLastSibling();
    if (Smeltry::Button* button = row->ButtonComponent()) {
        // The strings are captured by copy, because the references may point into the queue that
        // Update discards after its loop, long before a click.
        clicks.Add(
            button->onClick.Add(row, [this, text, stackTrace] { HandleStackTrace(text, stackTrace); }));
    }
    if (Smeltry::Text* label = row->TextComponent()) label->SetText(text);
    if (Smeltry::Image* rowIcon = row->IconComponent()) rowIcon->SetSprite(filter.Icon());
    // A row of a hidden type is still made and recorded, so a later toggle can reveal it and it
    // counts towards maxLogs.
    row->GetTrellin()->SetActive(filter.IsVisible());
    filter.AddLog(row);
    allLogs.emplace_back(row);
    TrimRows();
    // Coloured once in the page's frame, however many rows arrived.
    backgroundsStale = true;
}

void DebugLogPage::TrimRows() {
    const auto limit = static_cast<std::size_t>(std::max(maxLogs, 1));
    if (allLogs.size() <= limit) return;
    // allLogs runs from oldest to newest, so the excess sits at the front: five rows with a limit
    // of 3 lose indexes 0 and 1.
    const std::size_t excess = allLogs.size() - limit;
    for (std::size_t i = 0; i < excess; ++i) {
        LogEntryElement* oldest = allLogs[i].Get();
        // A ref whose row is already gone needs no destroying, but its slot is still erased below.
        if (oldest == nullptr) continue;
        // The page does not record which filter holds a row, so all are asked; those without it
        // are left unchanged.
        for (const auto& filter : filters) filter->Forget(oldest);
        // Hidden at once: it stays among the rows until the frame ends.
        oldest->GetTrellin()->SetActive(false);
        Smeltry::Object::Destroy(oldest->GetTrellin());
    }
    allLogs.erase(allLogs.begin(), allLogs.begin() + static_cast<std::ptrdiff_t>(excess));
}

void DebugLogPage::UpdateLogEntryBackgrounds() {
    backgroundsStale = false;
    // The shown rows in their order among their siblings, read in one walk of the container (asking
    // each row for its place would walk the siblings once per row).
    std::vector<LogEntryElement*> shown;
    if (Smeltry::Trellin* parent = container.Get()) {
        Smeltry::Transform* rows = parent->GetTransform();
        const LogEntryElement* prefab = entryPrefab.Get();
        for (int i = 0; i < rows->ChildCount(); ++i) {
            Smeltry::Trellin* child = rows->GetChild(i)->GetTrellin();
            // The row's own flag is tested, the one the filters set, so rows switched back on are
            // found even while the scroll view is hidden and can bring it back.
            if (!child->ActiveSelf()) continue;
            auto* row = child->GetComponent<LogEntryElement>();
            if (row != nullptr && row != prefab) shown.push_back(row);
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (Smeltry::Image* background = shown[i]->Background()) {
            // The index counts shown rows, not children, so hiding a row in between does not put
            // two equal colours side by side.
            background->SetColor(i % 2 == 0 ? Smeltry::Color::white() : oddBackgroundColor);
        }
    }
    SetScrollViewShown(!shown.empty());
    ScrollToBottom();
}

void DebugLogPage::ScrollToBottom() {
    // Position 0 is the bottom of the list and 1 the top.
    if (Smeltry::ScrollRect* view = scrollRect.Get()) view->SetVerticalNormalizedPosition(0.0f);
}

void DebugLogPage::Clear() {
    // The filters destroy the rows while the page's list merely drops its refs. This covers all
    // rows because AddLogEntry puts each one in both.
    for (const auto& filter : filters) filter->Clear();
    allLogs.clear();
    SetScrollViewShown(false);
}

void DebugLogPage::HandleStackTrace(const std::string& log, const std::string& stackTrace) {
    SetScrollViewShown(false);
    SetObjectActive(stackTraceContainer, true);
    // These two labels are also the source of the email: SendShownLogByEmail reads the text back
    // from them.
    if (Smeltry::Text* message = stackTraceLogText.Get()) message->SetText(log);
    if (Smeltry::Text* trace = stackTraceText.Get()) trace->SetText(stackTrace);
}

std::string DebugLogPage::GenerateEmailBody(const std::string& log, const std::string& stackTrace) {
    std::string body;
    body.append(kLogPageSeparator).append("\n").append(log).append("\n\n");
    body.append(kLogPageSeparator).append("\n").append(stackTrace).append("\n");
    return body;
}

void DebugLogPage::SendShownLogByEmail() {
    GetTrellin()->SetActive(false);
    // The report takes what the stack trace view displays; a label that is not set contributes an
    // empty string.
    const Smeltry::Text* message = stackTraceLogText.Get();
    const Smeltry::Text* trace = stackTraceText.Get();
    const std::string body = GenerateEmailBody(message != nullptr ? message->text() : std::string(),
                                               trace != nullptr ? trace->text() : std::string());
    if (!DebugMenu::HasInstance()) return;
    EmailPage* email = DebugMenu::Instance().GetPage<EmailPage>();
    if (email == nullptr) return;
    // The callback may run after the page has been destroyed, so it holds a Ref, checked on use,
    // and not a bare `this`.
    const Smeltry::Ref<DebugLogPage> self(this);
    email->Show(kEmailSubject, body, [self] {
        if (DebugLogPage* page = self.Get()) page->GetTrellin()->SetActive(true);
    });
}

void DebugLogPage::SetScrollViewShown(bool shown) {
    Smeltry::ScrollRect* view = scrollRect.Get();
    // Compared first, since AddLogEntry calls this for each row and the view is usually in the
    // wanted state already.
    if (view != nullptr && view->GetTrellin()->ActiveSelf() != shown) view->GetTrellin()->SetActive(shown);
}

}  // namespace VORN::DebugMenu
