#pragma once
// A master over live levels that the playbacks write on every tick. Before the tick's
// playbacks advance it hands each channel it scaled back the level its writer left there;
// after them it takes what is there now as the writer's level and scales it again, so a
// running fade or chase stays under the master and the master's own levels are never taken
// for a writer's.

namespace brillor {

class OutputMaster {
public:
    virtual void beforePlaybacks() = 0;
    virtual void afterPlaybacks() = 0;

protected:
    ~OutputMaster() = default;
};

} // namespace brillor
