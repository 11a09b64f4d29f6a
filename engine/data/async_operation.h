#pragma once

#include <string>

#include "engine/event/event.h"
#include "engine/object/ref.h"

namespace Smeltry {

// A load that the frame loop carries out on a later frame. Callers keep the shared handle they
// were given and poll it (or listen to `completed`); the engine keeps its own until it is done.
class AsyncOperation {
  public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool isDone() const noexcept { return done_; }
    // 0 when started, 0.9 once a scene is loaded and waits for activation, 1 when done.
    float progress() const noexcept { return progress_; }
    // A scene load stops short of activation (at progress 0.9) while this is false.
    bool allowSceneActivation() const noexcept { return allowSceneActivation_; }
    void SetAllowSceneActivation(bool allow) noexcept { allowSceneActivation_ = allow; }
    // Empty when the load succeeded; else the error that was logged for it.
    const std::string& error() const noexcept { return error_; }

    // Raised once, when the operation is done (successfully or not).
    Event<AsyncOperation&> completed;

    // Engine use: the loaders report through these.
    void ReportProgress(float progress) noexcept { progress_ = progress; }
    void Finish(std::string error = {}) {
        done_ = true;
        if (error.empty()) progress_ = 1.0f;
        error_ = std::move(error);
        completed.Invoke(*this);
    }

  private:
    bool done_ = false;
    bool allowSceneActivation_ = true;
    float progress_ = 0.0f;
    std::string error_;
};

// A resource loaded in the background: the loaded asset once done (null when missing or bad).
class ResourceRequest : public AsyncOperation {
  public:
    Object* asset() const noexcept { return asset_.Get(); }
    void SetAsset(Object* asset) noexcept { asset_ = Ref<Object>(asset); }

  private:
    Ref<Object> asset_;
};

}  // namespace Smeltry
