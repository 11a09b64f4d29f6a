#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "debug/menu/debug_menu.h"
#include "engine/event/event.h"
#include "engine/event/subscriptions.h"
#include "engine/math/color.h"
#include "engine/object/debug.h"
#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Button;
class CanvasGroup;
class Image;
class ScrollRect;
class Sprite;
class Text;
class Trellin;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace VORN::DebugMenu {

// One row of the log page.
class LogEntryElement : public Smeltry::Cogwork {
    SMELTRY_TYPE(LogEntryElement, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<LogEntryElement>& t);

    Smeltry::Image* IconComponent() const { return icon.Get(); }
    Smeltry::Text* TextComponent() const { return text.Get(); }
    Smeltry::Image* Background() const { return background.Get(); }
    Smeltry::Button* ButtonComponent() const { return button.Get(); }
    // The row's click, heard for as long as the row lives.
    void OnClick(std::function<void()> action);

    Smeltry::Ref<Smeltry::Image> icon;
    Smeltry::Ref<Smeltry::Text> text;
    Smeltry::Ref<Smeltry::Image> background;
    Smeltry::Ref<Smeltry::Button> button;

  private:
    Smeltry::Subscription click;
};

// A message heard from the engine's log and not yet made into a row.
struct PendingLog {
    std::string LogMessage;
    std::string StackTrace;
    Smeltry::LogType LogType = Smeltry::LogType::Log;
};

// One of the page's three filters: its icon, whether its rows show, and its button, dimmed while
// the rows are hidden.
class LogTypeData {
  public:
    LogTypeData(Smeltry::Button* toggleButton, Smeltry::Sprite* icon);

    void AddLog(LogEntryElement* row);
    // Destroys the filter's rows.
    void Clear();
    // Drops a row the page let go of, without destroying it.
    void Forget(const LogEntryElement* row);
    void HandleToggleFilter();

    Smeltry::Sprite* Icon() const { return icon.Get(); }
    bool IsVisible() const { return isVisible; }
    const std::vector<Smeltry::Ref<LogEntryElement>>& Logs() const { return logs; }

  private:
    Smeltry::Ref<Smeltry::Sprite> icon;
    bool isVisible = true;
    std::vector<Smeltry::Ref<LogEntryElement>> logs;
    Smeltry::Ref<Smeltry::CanvasGroup> toggleFilterCanvasGroup;
    Smeltry::Subscription toggleListener;
};

// The in-game console: every message of the engine's log becomes a row with its type's icon, the
// rows filtered by three type groups; a row opens its stack trace, which can go out as a report.
// The log callback only queues: rows are made, coloured and trimmed in the page's own frame, so a
// flood of messages costs the logging code nothing. The page keeps the newest `maxLogs` messages,
// waiting and shown alike, so a page never opened does not grow without end.
class DebugLogPage : public AbstractDebugMenuTabPage {
    SMELTRY_TYPE(DebugLogPage, AbstractDebugMenuTabPage)
  public:
    static void Describe(Smeltry::TypeBuilder<DebugLogPage>& t);

    static constexpr const char* kEmailSubject = "Smeltry DebugMenu has reported a log.";

    void Clear();
    void AddLogEntry(const std::string& text, const std::string& stackTrace, Smeltry::LogType logType);
    void HandleStackTrace(const std::string& log, const std::string& stackTrace);
    void UpdateLogEntryBackgrounds();
    static std::string GenerateEmailBody(const std::string& log, const std::string& stackTrace);
    void HandleLog(const std::string& logString, const std::string& stackTrace, Smeltry::LogType type);

    // The page hears the log from the menu's creation on.
    void OnMenuCreated() override { StartListening(); }

    const std::deque<PendingLog>& PendingLogs() const { return pendingLogs; }
    const std::vector<Smeltry::Ref<LogEntryElement>>& AllLogs() const { return allLogs; }
    const LogTypeData* FilterOf(Smeltry::LogType type) const;

    Smeltry::Ref<Smeltry::Sprite> infoIcon;
    Smeltry::Ref<Smeltry::Sprite> warningIcon;
    Smeltry::Ref<Smeltry::Sprite> errorIcon;
    Smeltry::Ref<Smeltry::ScrollRect> scrollRect;
    Smeltry::Ref<Smeltry::Trellin> container;
    Smeltry::Ref<LogEntryElement> entryPrefab;
    Smeltry::Ref<Smeltry::Button> clearButton;
    Smeltry::Ref<Smeltry::Button> toggleInfoButton;
    Smeltry::Ref<Smeltry::Button> toggleWarningsButton;
    Smeltry::Ref<Smeltry::Button> toggleErrorButton;
    Smeltry::Ref<Smeltry::Trellin> stackTraceContainer;
    Smeltry::Ref<Smeltry::Button> stackTraceBackButton;
    Smeltry::Ref<Smeltry::Text> stackTraceText;
    Smeltry::Ref<Smeltry::Text> stackTraceLogText;
    Smeltry::Ref<Smeltry::Button> emailStackTraceButton;
    Smeltry::Color oddBackgroundColor{0.95f, 0.95f, 0.95f, 1.0f};
    // How many of the newest messages the page keeps, waiting and shown.
    int maxLogs = 1000;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetScrollViewShown(bool shown);
    // The newest row in view.
    void ScrollToBottom();
    void SendShownLogByEmail();
    void TrimRows();
    void StartListening();

    std::deque<PendingLog> pendingLogs;
    std::vector<Smeltry::Ref<LogEntryElement>> allLogs;
    // The errors filter is met three times: Error, Assert and Exception share it.
    std::map<Smeltry::LogType, LogTypeData*> logTypeDatas;
    std::vector<std::unique_ptr<LogTypeData>> filters;
    bool backgroundsStale = false;
    Smeltry::Subscription logListener;
    bool listening = false;
    Smeltry::Subscriptions clicks;
};

}  // namespace VORN::DebugMenu
