#include "engine/show/BlindValueTable.h"

#include <algorithm>

namespace brillor {

void PendingBlindRecords::recorded(BlindRecorder& recorder)
{
    recorder.recordedAt_ = ++clock_;
    if (!recorder.listed_) {
        recorder.listed_ = true;
        listed_.push_back(&recorder);
    }
}

void PendingBlindRecords::settle()
{
    if (listed_.empty())
        return;
    // Taken off the list first: a record handed in is never handed in twice, even when a
    // recorder's hand-in reads the tables.
    std::vector<BlindRecorder*> records;
    records.swap(listed_);
    std::sort(records.begin(), records.end(),
              [](const BlindRecorder* a, const BlindRecorder* b) { return a->recordedAt_ < b->recordedAt_; });
    for (BlindRecorder* recorder : records) {
        recorder->listed_ = false;
        if (values_ && stamps_)
            recorder->handInBlindRecord(*values_, *stamps_);
    }
}

void PendingBlindRecords::leave(BlindRecorder& recorder)
{
    if (recorder.listed_)
        settle();
}

} // namespace brillor
