#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/shared_task.h"
#include "engine/async/task.h"

namespace Grimhollow::Core::Loading::Testing {

// What became of an awaited scene change: whether it ended, and the error it ended with.
struct Outcome {
    bool done = false;
    std::string error;
};

// Awaits `change` and keeps its outcome, so a test can start a change and run frames until it ends.
inline Smeltry::Task<> Drive(Smeltry::SharedTask<> change, std::shared_ptr<Outcome> outcome) {
    try {
        co_await change;
    } catch (const std::exception& e) {
        outcome->error = e.what();
    }
    outcome->done = true;
}

}  // namespace Grimhollow::Core::Loading::Testing
