// Writes the demo show that ships in share/brillor: a small rig on universe 1 (four
// dimmers, four RGB pars, one moving head) and three sequences on its first button page.
//
//   gen_demo_show <share/brillor folder>

#include "engine/playback/SequenceFile.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace brillor;

namespace {

constexpr const char* kShowName = "Demo";
constexpr const char* kPageName = "Page 1";

struct DemoFixture {
    std::string name;
    std::string typeName;
    int32_t startChannel;
    std::vector<std::string> roles; // role word of channel 1, 2, ...
};

// The rig, all on universe 1.
std::vector<DemoFixture> demoRig()
{
    std::vector<DemoFixture> rig;
    for (int i = 0; i < 4; ++i)
        rig.push_back({"Dimmer " + std::to_string(i + 1), "Generic Dimmer", 1 + i, {"dimmer"}});
    for (int i = 0; i < 4; ++i)
        rig.push_back({"Par " + std::to_string(i + 1), "RGB Par", 11 + 4 * i, {"dimmer", "red", "green", "blue"}});
    rig.push_back({"Moving Head 1", "Moving Head", 31,
                   {"pan", "panfine", "tilt", "tiltfine", "dimmer", "shutter", "color", "gobo"}});
    return rig;
}

// Address of a fixture's channel with the given role word (0 when it has none).
int32_t roleAddress(const DemoFixture& f, const std::string& role)
{
    for (std::size_t k = 0; k < f.roles.size(); ++k)
        if (f.roles[k] == role)
            return f.startChannel + static_cast<int32_t>(k);
    return 0;
}

struct StepLook {
    std::string name;
    float fade;
    float follow;
    std::vector<std::pair<int32_t, uint8_t>> levels; // address, level
};

SequenceData buildSequence(const std::vector<StepLook>& looks, const std::vector<const DemoFixture*>& used,
                           int32_t playbackNumber)
{
    SequenceData d;
    d.resize(1, static_cast<int32_t>(looks.size()));
    for (const DemoFixture* f : used)
        for (std::size_t k = 0; k < f->roles.size(); ++k)
            d.universes[0].mask[static_cast<std::size_t>(f->startChannel - 1) + k] = 255;
    for (std::size_t s = 0; s < looks.size(); ++s) {
        SequenceStep& step = d.steps[s];
        step.sceneName = looks[s].name;
        step.stepFadeTime = looks[s].fade;
        step.fadeUpTime = looks[s].fade;
        step.fadeDownTime = looks[s].fade;
        step.followTime = looks[s].follow;
        for (const auto& [address, level] : looks[s].levels)
            d.universes[0].level(static_cast<int32_t>(s) + 1, address) = level;
    }
    d.useSequenceFadeTime = true;
    d.useMotionfade = true;
    d.fadeFromCurrentScene = true;
    d.fadeFromCurrentFadeUpTime = 1.0f;
    d.fadeFromCurrentFadeDownTime = 1.0f;
    d.playbackNumberText = SequenceFile::playbackNumberText(playbackNumber);
    d.triggerModeText = "1"; // Auto Trigger
    return d;
}

SequenceData colourChase(const std::vector<DemoFixture>& rig)
{
    std::vector<const DemoFixture*> pars;
    for (const DemoFixture& f : rig)
        if (f.typeName == "RGB Par")
            pars.push_back(&f);
    struct Colour {
        const char* name;
        uint8_t r, g, b;
    };
    const Colour colours[] = {{"Red", 255, 0, 0}, {"Green", 0, 255, 0}, {"Blue", 0, 0, 255}, {"White", 255, 255, 255}};
    std::vector<StepLook> looks;
    for (std::size_t s = 0; s < std::size(colours); ++s) {
        StepLook look{colours[s].name, 0.5f, 1.0f, {}};
        // Each par one colour further on: the colours chase along the row.
        for (std::size_t p = 0; p < pars.size(); ++p) {
            const Colour& c = colours[(s + p) % std::size(colours)];
            look.levels.push_back({roleAddress(*pars[p], "dimmer"), 255});
            look.levels.push_back({roleAddress(*pars[p], "red"), c.r});
            look.levels.push_back({roleAddress(*pars[p], "green"), c.g});
            look.levels.push_back({roleAddress(*pars[p], "blue"), c.b});
        }
        looks.push_back(look);
    }
    return buildSequence(looks, pars, 1);
}

SequenceData dimmerFade(const std::vector<DemoFixture>& rig)
{
    std::vector<const DemoFixture*> dimmers;
    for (const DemoFixture& f : rig)
        if (f.typeName == "Generic Dimmer")
            dimmers.push_back(&f);
    StepLook up{"Up", 3.0f, 2.0f, {}};
    StepLook half{"Half", 3.0f, 2.0f, {}};
    StepLook down{"Down", 3.0f, 2.0f, {}};
    for (std::size_t i = 0; i < dimmers.size(); ++i) {
        up.levels.push_back({dimmers[i]->startChannel, 255});
        half.levels.push_back({dimmers[i]->startChannel, static_cast<uint8_t>(i % 2 ? 40 : 160)});
        down.levels.push_back({dimmers[i]->startChannel, 0});
    }
    return buildSequence({up, half, down}, dimmers, 2);
}

SequenceData panTiltSweep(const std::vector<DemoFixture>& rig)
{
    const DemoFixture* head = nullptr;
    for (const DemoFixture& f : rig)
        if (f.typeName == "Moving Head")
            head = &f;
    const std::array<std::pair<uint8_t, uint8_t>, 4> corners{{{64, 64}, {192, 64}, {192, 192}, {64, 192}}};
    const char* names[] = {"Down Left", "Down Right", "Up Right", "Up Left"};
    std::vector<StepLook> looks;
    for (std::size_t s = 0; s < corners.size(); ++s) {
        StepLook look{names[s], 2.0f, 0.5f, {}};
        look.levels.push_back({roleAddress(*head, "pan"), corners[s].first});
        look.levels.push_back({roleAddress(*head, "tilt"), corners[s].second});
        look.levels.push_back({roleAddress(*head, "dimmer"), 255});
        look.levels.push_back({roleAddress(*head, "shutter"), 255});
        looks.push_back(look);
    }
    return buildSequence(looks, {head}, 3);
}

bool save(const std::filesystem::path& file, const SequenceData& d)
{
    const std::string error = SequenceFile::write(file, d);
    if (!error.empty()) {
        std::fprintf(stderr, "gen_demo_show: %s\n", error.c_str());
        return false;
    }
    std::printf("wrote %s\n", file.string().c_str());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_demo_show <share/brillor folder>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::vector<DemoFixture> rig = demoRig();

    const std::filesystem::path page = SequenceFile::pageFolder(out, kShowName, kPageName);
    std::error_code ec;
    std::filesystem::create_directories(page, ec);
    if (ec) {
        std::fprintf(stderr, "gen_demo_show: cannot create %s: %s\n", page.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = save(page / "Colour Chase.ASQ", colourChase(rig));
    ok = save(page / "Dimmer Fade.ASQ", dimmerFade(rig)) && ok;
    ok = save(page / "Pan Tilt Sweep.ASQ", panTiltSweep(rig)) && ok;
    return ok ? 0 : 1;
}
