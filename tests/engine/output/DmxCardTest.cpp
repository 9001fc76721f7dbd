/*
 * Runs the card routines against simulated ports instead of real hardware. A test places cards at
 * chosen bases, calls a routine through the port interface, then judges it by the logged port
 * writes or by the bytes left in card memory. That memory starts filled with 0x55, so a cell
 * nobody wrote can be told from one cleared to zero.
 */
#include "engine/output/DmxCard.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace brillor {
namespace {

// Cards answering at some bases: each has an address latch and 64 KiB of memory. Every
// port write is logged.
class MemoryCards : public PortIo {
public:
    explicit MemoryCards(std::vector<int32_t> bases)
    {
        for (int32_t b : bases)
            cards[b] = Card{};
    }
    // The two latch bytes form the 16-bit memory address: low 0x34 and high 0x12 give 0x1234, so
    // an address cannot run past the 65536 cells.
    struct Card {
        uint8_t low = 0, high = 0;
        std::vector<uint8_t> memory = std::vector<uint8_t>(65536, 0x55);
        int32_t address() const { return low + high * 256; }
    };
    void writePort(uint16_t port, uint8_t value) override
    {
        // Logged before the card lookup, so writes to bases where nothing answers are counted too.
        writes.emplace_back(port, value);
        if (Card* c = cardOf(port)) {
            // Offsets 0 and 1 set the address latch; cardOf() has already refused offsets above 2,
            // so the default case is the data port alone.
            switch (port - base(port)) {
            case 0: c->low = value; break;
            case 1: c->high = value; break;
            default: c->memory[c->address()] = value; break;
            }
        }
    }
    uint8_t readPort(uint16_t port) override
    {
        Card* c = cardOf(port);
        // An absent card, or a read from a latch port, gives 0xFF.
        return c && port - base(port) == 2 ? c->memory[c->address()] : 0xFF;
    }
    // Clears the low five bits, so port 0x162 belongs to base 0x160.
    static int32_t base(uint16_t port) { return port & ~0x1F; }
    Card* cardOf(uint16_t port)
    {
        auto it = cards.find(base(port));
        return it == cards.end() || port - base(port) > 2 ? nullptr : &it->second;
    }
    std::map<int32_t, Card> cards;
    std::vector<std::pair<uint16_t, uint8_t>> writes;
};

TEST(DmxCard, TheHighestAnsweringBaseIsTaken)
{
    MemoryCards io({0x120, 0x160});
    // Starts at a value that is no base, which shows that the probe overwrites it.
    int32_t base = 7;
    EXPECT_EQ(probeDmxCard(io, base), 0x160);
    EXPECT_EQ(base, 0x160);
    MemoryCards none({});
    EXPECT_EQ(probeDmxCard(none, base), 0);
    // The base still held 0x160 from the first probe; a probe that finds nothing must reset it.
    EXPECT_EQ(base, 0);
}

TEST(DmxCard, AnAddressIsSetLowByteThenHighByteAfterALatchReset)
{
    MemoryCards io({0x140});
    writeCardByte(io, 0x140, 0x1234, 0x5A);
    const std::vector<std::pair<uint16_t, uint8_t>> expected{
        {0x140, 0}, {0x141, 0}, {0x140, 0x34}, {0x141, 0x12}, {0x142, 0x5A}};
    EXPECT_EQ(io.writes, expected);
    EXPECT_EQ(readCardByte(io, 0x140, 0x1234), 0x5A);
    // The value is passed wider than a byte, so 256 is refused rather than cut to 0.
    EXPECT_THROW(writeCardByte(io, 0x140, 0, 256), DmxCardError);
}

TEST(DmxCard, ALoadWritesTheFileAndClearsTheUpperBlock)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "show.bin", "\x01\x02\x03");
    MemoryCards io({0x100});
    int32_t base = 0;
    const DmxCardLoad load = loadDmxCardFile(io, base, dir / "show.bin");
    EXPECT_EQ(load.base, 0x100);
    EXPECT_EQ(load.bytes, 3);
    EXPECT_EQ(load.mismatches, 0);
    const auto& mem = io.cards[0x100].memory;
    EXPECT_EQ(mem[0], 1);
    EXPECT_EQ(mem[2], 3);
    // The gap between the end of the file and address 1024 keeps its old contents; the 512 bytes
    // from 1024 to 1535 are zeroed whatever the file's length.
    for (int a = 3; a <= 1023; ++a)
        ASSERT_EQ(mem[a], 0x55) << a;
    for (int a = 1024; a <= 1535; ++a)
        ASSERT_EQ(mem[a], 0) << a;
    EXPECT_EQ(mem[1536], 0x55);
}

TEST(DmxCard, NoCardOrABadFileWritesNothingBeyondTheProbe)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "small.bin", "abc");
    test::writeFileBytes(dir / "big.bin", std::string(32768, 'x'));
    MemoryCards none({});
    int32_t base = 0;
    EXPECT_EQ(loadDmxCardFile(none, base, dir / "small.bin").base, 0);
    EXPECT_EQ(none.writes.size(), 4u * 3u + 4u * 2u); // the probe's writes only
    MemoryCards card({0x100});
    EXPECT_THROW(loadDmxCardFile(card, base, dir / "big.bin"), DmxCardError);
    EXPECT_THROW(loadDmxCardFile(card, base, dir / "missing.bin"), DmxCardError);
    // Both files are refused before the card is even probed, so not one port write is logged.
    EXPECT_TRUE(card.writes.empty());
}

TEST(DmxCard, ALoadCountsBytesThatReadBackDifferently)
{
    // A card whose cell 1 is stuck at zero.
    struct StuckCell : MemoryCards {
        StuckCell() : MemoryCards({0x100}) {}
        uint8_t readPort(uint16_t port) override
        {
            const uint8_t v = MemoryCards::readPort(port);
            // The write still lands in memory; only the read through data port 0x102 at address 1
            // gives 0. The file holds 9 there, so exactly one byte differs.
            return port == 0x102 && cards[0x100].address() == 1 ? 0 : v;
        }
    } io;
    test::TempDir dir;
    test::writeFileBytes(dir / "f.bin", "\x09\x09\x09");
    int32_t base = 0;
    EXPECT_EQ(loadDmxCardFile(io, base, dir / "f.bin").mismatches, 1);
}

TEST(DmxCard, EraseAllZeroesTheUpperMemoryOfTheKnownCard)
{
    MemoryCards io({0x120});
    // Base 0 means no card was found, and nothing may be written then.
    EraseAll(io, 0);
    EXPECT_TRUE(io.writes.empty());
    EraseAll(io, 0x120);
    const auto& mem = io.cards[0x120].memory;
    EXPECT_EQ(mem[1023], 0x55);
    for (int a = 1024; a <= 4095; ++a)
        ASSERT_EQ(mem[a], 0) << a;
    // The first cell past the erased range, which ends at 4095.
    EXPECT_EQ(mem[4096], 0x55);
}

} // namespace
} // namespace brillor
