#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/object/ref.h"
#include "engine/object/type_macro.h"
#include "engine/scene/cogwork.h"

namespace Smeltry {
class Text;
template <class T>
class TypeBuilder;
}  // namespace Smeltry

namespace Grimhollow::Core::Input {
class InputConsumer;
}

namespace Grimhollow::Debug {

// The debug overlay's lines by category. Writing to it is switched off: Log records nothing, so the
// game's callers (the combat service, the controller report, the batcher statistics) write nowhere
// and the overlay shows that it has no logs.
class DebugCanvas {
  public:
    static DebugCanvas& Instance();

    static void Log(const std::string& category, const std::string& message);
    // Every category's lines go; the categories stay.
    void ClearLogs();

    std::vector<std::string> Categories;
    std::map<std::string, std::vector<std::string>> LogBuffer;
};

// Shows one category of the debug canvas at a time in its text, cycled with the canvas action. It
// is off from its first frame until something enables it.
class DebugCanvasBehaviour : public Smeltry::Cogwork {
    SMELTRY_TYPE(DebugCanvasBehaviour, Smeltry::Cogwork)
  public:
    static void Describe(Smeltry::TypeBuilder<DebugCanvasBehaviour>& t);

    static constexpr const char* kNoLogsText = "No logs in the Debug Canvas";
    static constexpr const char* kToggleButtonPath = "Debug/Toggle Debug Canvas";

    void Next();
    void Previous();
    void ToggleDebugCanvas();
    int CategoryCount() const;
    int CategoryIndex() const { return categoryIndex; }

    Smeltry::Ref<Core::Input::InputConsumer> inputConsumer;
    Smeltry::Ref<Smeltry::Text> logText;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Redraw();

    int categoryIndex = 0;
};

}  // namespace Grimhollow::Debug
