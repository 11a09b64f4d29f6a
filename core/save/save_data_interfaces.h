#pragma once

#include <string>
#include <utility>

namespace Grimhollow::Save {

// The answer of one validator: valid exactly when there is no reason.
struct SaveDataValidationResult {
    SaveDataValidationResult() = default;
    explicit SaveDataValidationResult(std::string reason) : InvalidityReason(std::move(reason)) {
        IsValid = InvalidityReason.empty();
    }
    bool IsValid = true;
    std::string InvalidityReason;
};

// Called on every record of the save that implements it, right after the file has been read.
class ISaveDataLoadedHandler {
  public:
    virtual ~ISaveDataLoadedHandler() = default;
    virtual void HandleSaveDataLoaded() = 0;
};

// Asked of every record of the save after reading; the first invalid answer rejects the file.
class ISaveDataValidator {
  public:
    virtual ~ISaveDataValidator() = default;
    virtual SaveDataValidationResult Validate() const = 0;
};

}  // namespace Grimhollow::Save
