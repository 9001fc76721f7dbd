#pragma once
// The press fixture with the multi buttons and the auto-pilot joined to the press engine
// as the button window joins them, and helpers that write .MUL and .ATO files.
#include "PressFixture.h"

#include "engine/buttons/AutoPilot.h"
#include "engine/buttons/MultiButtonFile.h"
#include "engine/buttons/MultiButtons.h"

namespace brillor::test {

class MultiFixture : public PressFixture {
protected:
    MultiFixture() : autoPilot(context, press, placement), multis(context, release, placement, autoPilot.lstSequences)
    {
        FakePressPeers& s = peers;
        s.multiPress_ = [this](int32_t i, bool stack, PressSource source) { multis.multiPress(i, stack, source); };
        s.autoPilotPress_ = [this](int32_t i) { autoPilot.autoPilotPress(i, nowMs); };
        s.releaseAllMultiOnPage_ = [this](int32_t i, bool all) { multis.releaseAllMultiOnPage(i, all); };
        s.stopAutoPilotButton_ = [this] { autoPilot.stopAutoPilotButton(); };
        s.recordAutoPilotPress_ = [this](int32_t i, int32_t stack) { autoPilot.recordAutoPilotPress(i, stack); };
    }

    static clsSequence member(const std::string& page, const std::string& name, bool release = true,
                              float minutes = 0, float beats = 0)
    {
        clsSequence d;
        d.myPage = page;
        d.theName = name;
        d.releaseActive = release;
        d.timeBool = minutes > 0;
        d.theTime = minutes;
        d.beatBool = beats > 0;
        d.theBeat = beats;
        return d;
    }
    void writeButton(const std::string& pageName, const std::string& file, const std::vector<clsSequence>& members)
    {
        std::filesystem::create_directories(page(pageName));
        ASSERT_EQ(MultiButtonFile::save(page(pageName) / file, members, false), "");
    }
    // The playback that has the page's button loaded, 0 for none.
    int32_t playbackOf(const std::string& pageName, const std::string& name)
    {
        int32_t pb = 0;
        return registry.returnIfFilenameIsLoaded("Demo\\" + pageName + "\\" + name + ".ASQ", pb) ? pb : 0;
    }

    AutoPilot autoPilot;
    MultiButtons multis;
};

} // namespace brillor::test
