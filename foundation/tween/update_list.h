#pragma once

#include <cstddef>
#include <vector>

#include "foundation/tween/update_function.h"

namespace VORN::Tween {

// The update functions one driver ticks. Removals asked for while the list is being ticked wait
// until the tick is over, so a callback may stop or start any tween, its own included.
class UpdateList {
  public:
    // Throws when the function is already in the list (unless its removal is pending, which is
    // cancelled instead).
    void Add(const UpdateFunction& function);
    // Throws when the function is not in the list.
    void Remove(const UpdateFunction& function);
    // Ticks every entry, newest first. Entries added during the tick wait for the next one.
    void Update(float deltaTime);

    bool Contains(const UpdateFunction& function) const;
    std::size_t Count() const { return updateFunctions.size() - deadFunctionIndices.size(); }
    // Makes room so that the next registrations do not allocate.
    void Reserve(std::size_t count);

  private:
    std::ptrdiff_t IndexOf(const UpdateFunction& function) const;
    bool IsDead(std::size_t index) const;
    void Sweep();

    std::vector<UpdateFunction> updateFunctions;
    std::vector<std::size_t> deadFunctionIndices;
    bool isUpdating = false;
};

}  // namespace VORN::Tween
