#pragma once
// The blind values and their stamps. Every playback that is not blind records, on each
// tick, its fade values for the channels of its sequence, the newest stamp winning; yet
// they are read only when a blind playback's channels go out (or when someone looks at
// them). So a playback's tick keeps its record beside its own values (a BlindRecorder),
// and the records are handed in to the tables, oldest first, before anything reads or
// writes the tables through BlindValueTable: every reader sees exactly what writing them
// on every tick would have left there, and a show with no blind playback never pays for
// the scattered writes. Handing in changes the tables, so only a table that may change
// hands out its values; a const one tells its size only.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brillor {

class BlindValueTable;

// One playback's record of its last recording tick, not yet in the tables.
class BlindRecorder {
public:
    virtual ~BlindRecorder() = default;
    // Writes the record into the tables, each value where its stamp is not older than the
    // stored one. The record stays as it is.
    virtual void handInBlindRecord(std::vector<int32_t>& values, std::vector<int32_t>& stamps) const = 0;

private:
    friend class PendingBlindRecords;
    uint64_t recordedAt_ = 0;
    bool listed_ = false;
};

// The records not yet handed in, in the order they were made.
class PendingBlindRecords {
public:
    PendingBlindRecords() = default;
    PendingBlindRecords(const PendingBlindRecords&) = delete;
    PendingBlindRecords& operator=(const PendingBlindRecords&) = delete;

    void attach(std::vector<int32_t>& values, std::vector<int32_t>& stamps)
    {
        values_ = &values;
        stamps_ = &stamps;
    }
    bool empty() const { return listed_.empty(); }
    // The recorder's record was just made (again): it is now the newest.
    void recorded(BlindRecorder& recorder);
    bool holds(const BlindRecorder& recorder) const { return recorder.listed_; }
    // Hands in every record, oldest first.
    void settle();
    // Writes every record, oldest first, into other tables (a copy's), and keeps them.
    void writeInto(std::vector<int32_t>& values, std::vector<int32_t>& stamps) const;
    // Hands in what is pending (the recorder's own record among it) and forgets the recorder.
    void leave(BlindRecorder& recorder);

private:
    // The listed records, oldest first.
    std::vector<BlindRecorder*> inOrder() const;

    std::vector<BlindRecorder*> listed_;
    uint64_t clock_ = 0;
    std::vector<int32_t>* values_ = nullptr;
    std::vector<int32_t>* stamps_ = nullptr;
};

// A per-channel table of the blind values (or their stamps): read and written like the
// vector it holds (so it keeps that vector's members). Every access to the values, either
// end of the table included, goes through settled(), which hands in the pending records
// first; the size needs none.
class BlindValueTable {
public:
    explicit BlindValueTable(PendingBlindRecords& pending) : pending_(&pending) {}
    BlindValueTable(const BlindValueTable&) = delete;
    BlindValueTable& operator=(const BlindValueTable&) = delete;

    int32_t& operator[](std::size_t i) { return settled()[i]; }
    int32_t* data() { return settled().data(); }
    std::vector<int32_t>::iterator begin() { return settled().begin(); }
    std::vector<int32_t>::iterator end() { return settled().end(); }
    std::size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    void resize(std::size_t n) { settled().resize(n); }
    void assign(std::size_t n, int32_t value) { settled().assign(n, value); }

private:
    friend class BlindTables;
    std::vector<int32_t>& settled()
    {
        if (!pending_->empty())
            pending_->settle();
        return values_;
    }

    PendingBlindRecords* pending_;
    std::vector<int32_t> values_;
};

// The two tables and their pending records, which must stay together: a copy takes the
// tables as they read (every record written into the copy's tables) and no records; the
// original keeps its records, which stay with the recorders of the tables they were made
// for.
class BlindTables {
public:
    BlindTables() { wire(); }
    BlindTables(const BlindTables& other)
    {
        wire();
        copyFrom(other);
    }
    BlindTables& operator=(const BlindTables& other)
    {
        if (this != &other) {
            pendingBlindRecords.settle();
            copyFrom(other);
        }
        return *this;
    }

    PendingBlindRecords pendingBlindRecords;
    BlindValueTable blindValues{pendingBlindRecords};
    BlindValueTable blindValueStamps{pendingBlindRecords};

private:
    void wire() { pendingBlindRecords.attach(blindValues.values_, blindValueStamps.values_); }
    void copyFrom(const BlindTables& other)
    {
        blindValues.values_ = other.blindValues.values_;
        blindValueStamps.values_ = other.blindValueStamps.values_;
        other.pendingBlindRecords.writeInto(blindValues.values_, blindValueStamps.values_);
    }
};

} // namespace brillor
