#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/ref.h"
#include "engine/scene/cogwork.h"
#include "engine/scene/trellin.h"
#include "engine/testing/engine_fixture.h"

namespace Smeltry::Testing {

// An engine fixture whose components write every callback they get into one shared list, as
// "label.Hook", so a test reads the whole order of calls across components and objects.
class RecordingFixture : public EngineFixture {
  protected:
    class Recorder : public Cogwork {
      public:
        Recorder(std::string label, std::vector<std::string>& calls);

        const std::string& Label() const noexcept { return label_; }
        // Runs `action` from inside `hook` ("Awake", "Update", "OnDestroy", ...) each time the
        // engine calls it, after the call is recorded.
        void On(const std::string& hook, std::function<void()> action);

      protected:
        void Awake() override { Record("Awake"); }
        void OnEnable() override { Record("OnEnable"); }
        void Start() override { Record("Start"); }
        void Update() override { Record("Update"); }
        void LateUpdate() override { Record("LateUpdate"); }
        void FixedUpdate() override { Record("FixedUpdate"); }
        void OnDisable() override { Record("OnDisable"); }
        void OnDestroy() override { Record("OnDestroy"); }
        void OnApplicationQuit() override { Record("OnApplicationQuit"); }

      private:
        void Record(const std::string& hook);

        std::string label_;
        std::vector<std::string>& calls_;
        std::map<std::string, std::function<void()>> actions_;
    };

    Ref<Recorder> AddRecorder(Trellin* trellin, std::string label);
    // A new root object in the active scene carrying one recorder labelled like the object.
    Ref<Recorder> CreateRecorded(const std::string& name);

    // The recorded calls to the given hooks, in order.
    std::vector<std::string> CallsTo(std::initializer_list<std::string_view> hooks) const;
    // The recorded calls without the per-frame ones (Update, LateUpdate, FixedUpdate).
    std::vector<std::string> LifecycleCalls() const;

    std::vector<std::string> calls;
};

}  // namespace Smeltry::Testing
