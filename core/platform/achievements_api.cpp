/*
 * Forwards an unlock request to the Oculus side, which awaits the online service's answer, logs
 * the result and reduces it to one bool.
 */
#include "core/platform/achievements_api.h"

#include <fmt/format.h>

#include "core/platform/online_answer.h"
#include "engine/object/debug.h"
#include "engine/online/online_service.h"

namespace Grimhollow::Platform {

Smeltry::Task<bool> AchievementsApi::UnlockAchievement(std::string apiName) {
    co_return co_await AchievementsApi_Oculus::UnlockAchievement(std::move(apiName));
}

Smeltry::Task<bool> AchievementsApi_Oculus::UnlockAchievement(std::string apiName) {
    const auto answer = co_await detail::AwaitAnswer(Smeltry::OnlineService::UnlockAchievement(apiName));
    // The error check comes first, so the data is read only from a successful answer. An error and
    // an already unlocked achievement both give false.
    const bool justUnlocked = !answer.IsError() && answer.Data().justUnlocked;
    Smeltry::Debug::Log(fmt::format("[Oculus] Achievement Unlocked ({0}). Just unlocked = {1}", apiName,
                                    justUnlocked ? "True" : "False"));
    co_return justUnlocked;
}

}  // namespace Grimhollow::Platform
