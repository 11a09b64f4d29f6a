#pragma once

#include <string>

#include "core/config/external_types.h"
#include "core/config/i_mission_task.h"
#include "core/config/i_mission_task_tracker.h"
#include "engine/data/asset.h"
#include "engine/object/ref.h"

namespace Smeltry {
template <class T>
class TypeBuilder;
}

namespace Grimhollow::Gameplay::MissionTasks {

// The fields every task kind shares. Task kinds hold their own configuration after these.
class AbstractMissionTask : public IMissionTask {
    SMELTRY_TYPE(AbstractMissionTask, IMissionTask)
  public:
    // The progress of one run, for kinds that keep a flag of their own.
    class AbstractTracker : public IMissionTaskTracker {
      public:
        bool IsComplete() const override { return isComplete; }
        const IMissionTask* MissionTask() const override { return missionTask; }
        void ProcessEvent(MissionTaskEvent, const MissionTaskEventArgs&) override {}
        void Update() override {}
        void NotifyMissionComplete() override {}

      protected:
        explicit AbstractTracker(const IMissionTask* task) : missionTask(task) {}
        virtual void SetIsComplete(bool value) { isComplete = value; }

      private:
        bool isComplete = false;
        const IMissionTask* missionTask = nullptr;
    };

    // A new task gets a fresh GUID; configuration data overwrites it.
    AbstractMissionTask();

    const std::string& Guid() const override { return guid; }
    Config::Npc Npc() const override { return npc; }
    Config::UnlockConfig* UnlockConfig() const override;
    // A text holding "Level" keeps its own words and translates only that one; any other is a key.
    std::string GetRewardShort() const override;
    std::string GetRewardLong() const override;

    static void Describe(Smeltry::TypeBuilder<AbstractMissionTask>& t);

    std::string guid;
    Config::Npc npc{};
    std::string rewardTextShort;
    std::string rewardTextLong;
    Smeltry::Ref<Smeltry::Asset> unlockConfig;

  protected:
    // The key figure of a task's name, in the colour the menus give it.
    static std::string ColorKeyInfo(const std::string& text);
    // The translation of an English UI text.
    static std::string Translate(const std::string& englishText);
};

}  // namespace Grimhollow::Gameplay::MissionTasks
