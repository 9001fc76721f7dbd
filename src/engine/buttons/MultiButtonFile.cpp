/*
 * Turns lists of members into fixed-size records and back. write() and read() must pass over the
 * same fields and gaps in the same order, or every field after the difference shifts. encode() and
 * decode() work on bytes in memory, and save() and load() put a file behind them.
 */
#include "engine/buttons/MultiButtonFile.h"

#include "engine/core/BinaryIo.h"
#include "engine/core/FileHelpers.h"

namespace brillor {

namespace {
void zeros(BinaryWriter& out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out.u8(0);
}
} // namespace

void MultiButtonRecord::write(BinaryWriter& out) const
{
    // The parts must add up to kSize: 512 + 40 + 128 + 20 for texts and gaps, 2 + 2 for the flags,
    // 4 + 4 + 4 for the numbers, 50 of gap and 2 for the last flag make 768.
    out.fixedText(name, kNameWidth);
    zeros(out, 40); // two 20-byte texts nothing writes
    out.fixedText(page, kPageWidth);
    zeros(out, 20);
    out.boolean(beatBool);
    out.boolean(timeBool);
    out.f32(theBeat);
    out.f32(theTime);
    out.i32(type);
    zeros(out, 50);
    out.boolean(releaseActive);
}

MultiButtonRecord MultiButtonRecord::read(BinaryReader& in)
{
    MultiButtonRecord r;
    r.name = in.fixedText(kNameWidth);
    in.skip(40);
    r.page = in.fixedText(kPageWidth);
    in.skip(20);
    r.beatBool = in.boolean();
    r.timeBool = in.boolean();
    r.theBeat = in.f32();
    r.theTime = in.f32();
    r.type = in.i32();
    in.skip(50);
    r.releaseActive = in.boolean();
    return r;
}

clsSequence MultiButtonRecord::descriptor(bool withType) const
{
    clsSequence d;
    d.theName = name;
    d.myPage = page;
    d.beatBool = beatBool;
    d.theBeat = theBeat;
    d.timeBool = timeBool;
    d.theTime = theTime;
    d.releaseActive = releaseActive;
    // Without withType the descriptor keeps its default type, whatever the record holds.
    if (withType)
        d.mySequenceType = type;
    return d;
}

std::string MultiButtonFile::encode(const std::vector<clsSequence>& members, bool hidden)
{
    BinaryWriter out;
    for (const clsSequence& m : members) {
        MultiButtonRecord r;
        r.name = m.theName;
        r.page = m.myPage;
        r.beatBool = m.beatBool;
        r.timeBool = m.timeBool;
        r.theBeat = m.theBeat;
        r.theTime = m.theTime;
        // The type depends on hidden alone; a member's own mySequenceType is not written.
        r.type = hidden ? MultiButtonRecord::kHiddenMember : 0;
        r.releaseActive = m.releaseActive;
        r.write(out);
    }
    return out.take();
}

MultiButtonFile::Contents MultiButtonFile::decode(std::string_view bytes, bool withType)
{
    Contents c;
    // 1600 bytes give 2 records and 64 left over; the reader below gets only the first 1536.
    const std::size_t records = bytes.size() / MultiButtonRecord::kSize;
    c.leftoverBytes = bytes.size() % MultiButtonRecord::kSize;
    BinaryReader in(bytes.substr(0, records * MultiButtonRecord::kSize));
    c.members.reserve(records);
    for (std::size_t i = 0; i < records; ++i)
        c.members.push_back(MultiButtonRecord::read(in).descriptor(withType));
    return c;
}

MultiButtonFile::Contents MultiButtonFile::load(const std::filesystem::path& file, bool withType)
{
    // decode() takes a view, so the bytes must stay in this local until it is done.
    const std::string bytes = readWholeFile(file);
    return decode(bytes, withType);
}

std::string MultiButtonFile::save(const std::filesystem::path& file, const std::vector<clsSequence>& members,
                                  bool hidden)
{
    return writeFileAtomically(file, encode(members, hidden));
}

} // namespace brillor
