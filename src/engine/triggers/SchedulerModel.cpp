#include "engine/triggers/SchedulerModel.h"

namespace brillor {

SchedulerModel::SchedulerModel(Prompter& prompter, SchedulerPages pages)
    : window(engine, prompter, std::move(pages))
{
    actions.players = &noPlayers;
    engine.hideEditors = [this] { window.hideEditors(); };
}

void SchedulerModel::loadschedule(const std::filesystem::path& file)
{
    const std::string error = engine.loadschedule(file);
    if (error.empty())
        return;
    engine.status = error;
    if (actions.log)
        actions.log(error);
}

bool SchedulerModel::startSchedule(const std::filesystem::path& file)
{
    if (file.empty()) {
        if (actions.log)
            actions.log("Start Schedule: the step names no schedule file");
        return false;
    }
    const std::string error = engine.loadschedule(file);
    if (!error.empty()) {
        engine.status = error;
        if (actions.log)
            actions.log("Start Schedule: " + error);
        return false;
    }
    engine.start(now());
    return true;
}

} // namespace brillor
