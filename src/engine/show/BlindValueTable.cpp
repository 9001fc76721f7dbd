/*
 * Keeps a list of the recorders whose newest record is not yet in the tables, ordered by a running
 * clock rather than by list position. Recording only stamps and lists a recorder; settling sorts
 * by stamp, empties the list and has each recorder write its own record.
 */
#include "engine/show/BlindValueTable.h"

#include <algorithm>

namespace brillor {

void PendingBlindRecords::recorded(BlindRecorder& recorder)
{
    // Recording again renews the stamp but not the list entry: after A, B, A the stamps are A 3
    // and B 2, so inOrder() answers B, A.
    recorder.recordedAt_ = ++clock_;
    if (!recorder.listed_) {
        recorder.listed_ = true;
        listed_.push_back(&recorder);
    }
}

std::vector<BlindRecorder*> PendingBlindRecords::inOrder() const
{
    std::vector<BlindRecorder*> records = listed_;
    std::sort(records.begin(), records.end(),
              [](const BlindRecorder* a, const BlindRecorder* b) { return a->recordedAt_ < b->recordedAt_; });
    return records;
}

void PendingBlindRecords::settle()
{
    if (listed_.empty())
        return;
    // Taken off the list first: a record handed in is never handed in twice, even when a
    // recorder's hand-in reads the tables.
    const std::vector<BlindRecorder*> records = inOrder();
    listed_.clear();
    for (BlindRecorder* recorder : records) {
        recorder->listed_ = false;
        if (values_ && stamps_)
            recorder->handInBlindRecord(*values_, *stamps_);
    }
}

void PendingBlindRecords::writeInto(std::vector<int32_t>& values, std::vector<int32_t>& stamps) const
{
    for (const BlindRecorder* recorder : inOrder())
        recorder->handInBlindRecord(values, stamps);
}

void PendingBlindRecords::leave(BlindRecorder& recorder)
{
    // Settles the whole list, so that older records still go in before this one.
    if (recorder.listed_)
        settle();
}

} // namespace brillor
