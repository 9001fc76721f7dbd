/*
 * Ties the engine, recorder and window to one shared grid, and loads and starts schedule files,
 * putting a load error in both the engine's status and the log.
 */
#include "engine/triggers/SchedulerModel.h"

namespace brillor {

SchedulerModel::SchedulerModel(Prompter& prompter, SchedulerPagesPort& pages, SchedulerActionPort& actions)
    : noPlayers(actions), engine(grid, actions), recorder(engine, actions), window(engine, prompter, pages),
      actions_(actions)
{
    // The engine thus has players to call before any real ones are set.
    engine.mediaPlayers = &noPlayers;
}

void SchedulerModel::loadschedule(const std::filesystem::path& file)
{
    const std::string error = engine.loadschedule(file);
    if (error.empty())
        return;
    engine.status = error;
    actions_.log(error);
}

bool SchedulerModel::startSchedule(const std::filesystem::path& file)
{
    if (file.empty()) {
        actions_.log("Start Schedule: the step names no schedule file");
        return false;
    }
    // A failed load returns before start, so nothing is started from it.
    const std::string error = engine.loadschedule(file);
    if (!error.empty()) {
        engine.status = error;
        actions_.log("Start Schedule: " + error);
        return false;
    }
    engine.start(now());
    return true;
}

} // namespace brillor
