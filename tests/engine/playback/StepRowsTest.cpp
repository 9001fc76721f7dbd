// The compact step table against a plain rows-by-channels table: random writes, spans,
// columns, spread rows, row moves, resizes and settles must leave every value readable as the
// plain table holds it, by value, by dense row and by the values a row lists.
#include "engine/playback/StepRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace brillor;

namespace {

struct PlainRows {
    int32_t rows = 0;
    int32_t length = 1;
    std::vector<std::vector<int32_t>> v;
    void reshape(int32_t r, int32_t l)
    {
        v.resize(static_cast<std::size_t>(r));
        for (auto& row : v)
            row.resize(static_cast<std::size_t>(l), 0);
        rows = r;
        length = l;
    }
};

void expectSame(const StepRows& t, const PlainRows& m, const std::string& when)
{
    ASSERT_EQ(t.rowCount(), m.rows) << when;
    ASSERT_EQ(t.rowLength(), m.length) << when;
    for (int32_t r = 0; r < m.rows; ++r) {
        const int32_t* dense = t.denseRow(r);
        std::vector<int32_t> listed(static_cast<std::size_t>(m.length), 0);
        t.forEachValue(r, [&](int32_t c, int32_t v) { listed[static_cast<std::size_t>(c)] = v; });
        for (int32_t c = 1; c < m.length; ++c) {
            const int32_t want = m.v[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            ASSERT_EQ(t.get(r, c), want) << when << ": row " << r << " channel " << c;
            ASSERT_EQ(dense[c], want) << when << ": dense row " << r << " channel " << c;
            ASSERT_EQ(listed[static_cast<std::size_t>(c)], want) << when << ": listed row " << r << " channel " << c;
        }
    }
}

TEST(StepRows, RandomEditsReadAsThePlainTable)
{
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        std::mt19937 random(seed);
        auto pick = [&](int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); };
        StepRows t;
        PlainRows m;
        t.reshape(12, 200);
        m.reshape(12, 200);
        for (int op = 0; op < 400; ++op) {
            const int32_t r = pick(m.rows);
            const std::string when = "seed " + std::to_string(seed) + " op " + std::to_string(op);
            switch (pick(11)) {
            case 0:
            case 1:
            case 2: { // mostly levels, now and then a value wider than a byte
                const int32_t c = 1 + pick(m.length - 1);
                const int32_t v = pick(20) == 0 ? -1 - pick(3) : (pick(3) == 0 ? 0 : pick(256));
                t.set(r, c, v);
                m.v[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
                break;
            }
            case 3: { // a span, part of it written
                const int32_t first = 1 + pick(m.length - 1);
                const int32_t count = 1 + pick(40);
                std::vector<int32_t> values(static_cast<std::size_t>(count));
                std::vector<uint8_t> written(static_cast<std::size_t>(count));
                for (int32_t i = 0; i < count; ++i) {
                    values[static_cast<std::size_t>(i)] = pick(2) == 0 ? 0 : pick(256);
                    written[static_cast<std::size_t>(i)] = pick(3) != 0 ? 1 : 0;
                }
                t.setSpan(r, first, values.data(), written.data(), count);
                for (int32_t i = 0; i < count && first + i < m.length; ++i)
                    if (written[static_cast<std::size_t>(i)])
                        m.v[static_cast<std::size_t>(r)][static_cast<std::size_t>(first + i)] =
                            values[static_cast<std::size_t>(i)];
                break;
            }
            case 4: { // a row spread, then written across the show
                t.spreadRow(r);
                for (int32_t c = 1; c < m.length; c += 1 + pick(3)) {
                    const int32_t v = pick(300) - 10;
                    t.set(r, c, v);
                    m.v[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v;
                }
                break;
            }
            case 5: { // rows moved one step, as an insert or a delete does
                const int32_t by = pick(2) == 0 ? 1 : -1;
                const int32_t from = by > 0 ? pick(m.rows - 1) : 1 + pick(m.rows - 1);
                const int32_t to = by > 0 ? from + pick(m.rows - 1 - from) : from + pick(m.rows - from);
                t.moveRows(from, to, by);
                if (by > 0)
                    for (int32_t k = to; k >= from; --k)
                        m.v[static_cast<std::size_t>(k + 1)] = m.v[static_cast<std::size_t>(k)];
                else
                    for (int32_t k = from; k <= to; ++k)
                        m.v[static_cast<std::size_t>(k - 1)] = m.v[static_cast<std::size_t>(k)];
                break;
            }
            case 6:
                t.clearRow(r);
                std::fill(m.v[static_cast<std::size_t>(r)].begin(), m.v[static_cast<std::size_t>(r)].end(), 0);
                break;
            case 7: { // more or fewer rows and channels
                const int32_t rows = 4 + pick(16);
                const int32_t length = 40 + pick(300);
                t.reshape(rows, length);
                m.reshape(rows, length);
                break;
            }
            case 8:
                t.settle([&](int32_t row) { return row % 2 == 0; });
                break;
            case 9: { // one channel down some rows, as an effect writes its steps
                const int32_t c = 1 + pick(m.length - 1);
                const int32_t first = pick(m.rows);
                const int32_t count = 1 + pick(m.rows - first);
                std::vector<int32_t> values(static_cast<std::size_t>(count));
                for (int32_t& v : values)
                    v = pick(4) == 0 ? 0 : (pick(25) == 0 ? 256 + pick(100) : pick(256));
                t.setColumn(c, first, values.data(), count);
                for (int32_t i = 0; i < count; ++i)
                    m.v[static_cast<std::size_t>(first + i)][static_cast<std::size_t>(c)] = values[static_cast<std::size_t>(i)];
                break;
            }
            default: {
                std::vector<int32_t> channels;
                for (int32_t c = 1 + pick(5); c < m.length; c += 1 + pick(30))
                    channels.push_back(c);
                t.addColumns(channels);
                break;
            }
            }
            expectSame(t, m, when);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        // Settled without spread rows, the columns are exactly the channels that hold a value.
        t.settle([](int32_t) { return false; });
        expectSame(t, m, "settled");
        std::vector<int32_t> held;
        for (int32_t c = 1; c < m.length; ++c) {
            bool any = false;
            for (const auto& row : m.v)
                any |= row[static_cast<std::size_t>(c)] != 0;
            if (any)
                held.push_back(c);
        }
        EXPECT_EQ(t.columns(), held) << "seed " << seed;
    }
}

// A fade from the current look spreads one row across the show: the other rows keep their
// bytes, and once the spread row holds the sequence's channels only it folds back.
TEST(StepRows, OneSpreadRowLeavesTheOthersNarrow)
{
    StepRows t;
    t.reshape(1001, 32769);
    std::vector<int32_t> values(2048, 9);
    std::vector<uint8_t> written(2048, 1);
    for (int32_t r = 1; r <= 1000; ++r)
        t.setSpan(r, 2049, values.data(), written.data(), 2048);
    t.settle([](int32_t) { return true; });
    EXPECT_EQ(t.valueBytes(), 1u);
    EXPECT_EQ(t.bytes(), 1001u * 2048u);

    t.spreadRow(0);
    for (int32_t c = 1; c < 32769; ++c)
        t.set(0, c, c % 7 == 0 ? 300 : 1); // unscaled live levels may pass 255
    t.settle([](int32_t r) { return r == 0; });
    EXPECT_EQ(t.valueBytes(), 1u) << "the spread row widens nothing";
    EXPECT_EQ(t.columns().size(), 2048u);
    EXPECT_EQ(t.get(0, 7), 300);

    for (int32_t c = 1; c < 32769; ++c)
        t.set(0, c, 0);
    t.set(0, 2049, 4);
    t.settle([](int32_t r) { return r == 0; });
    EXPECT_FALSE(t.isSpread(0)) << "a spread row within the columns folds back";
    EXPECT_EQ(t.get(0, 2049), 4);
    EXPECT_EQ(t.bytes(), 1001u * 2048u);
}

} // namespace
