#pragma once
// The big show of the whole-program benchmarks, written into a program folder that already
// holds the shipped files (prepareProgramFolder): "Big", 64 universes with 1,000 moving heads
// patched from the shipped library through the patch commit (16 a universe for the first 40
// universes, 15 after), and on its Page 1 sixteen sequences of 8 steps on Auto Trigger with
// half-second fades, each over the heads of four universes, and the button "Press", alone in
// a group of its own, whose one step lights the dimmer of the first head (which no other
// sequence uses). zel.ini starts the program on the show with Art-Net on and the web remote
// on the port given. Or the demo show that ships (useDemoShow).
//
// With long sequences (BigShow::longSequences) each of the sixteen holds 1,000 steps, page 1
// is in Stack mode, fifteen are started before the benchmarks run and the pressed button is
// the sixteenth, whose watched channel (the first dimmer of its universes) holds the same
// level in every step: a start and a stop each show on it at once. Sequence k spans
// universes 1..4k of the file, so the sixteenth file is about 40 MB.
#include "engine/core/FileHelpers.h"
#include "engine/core/IniFile.h"
#include "engine/core/ProfileLoader.h"
#include "engine/core/SilentPrompter.h"
#include "engine/patch/PatchCommit.h"
#include "engine/patch/StagePatchWindows.h"
#include "engine/patch/StageView.h"
#include "engine/playback/SequenceFile.h"
#include "engine/show/ShowContext.h"
#include "engine/show/ShowFile.h"
#include "engine/show/ShowFileContent.h"
#include "engine/show/ShowState.h"
#include "support/FakePatchNeighbours.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brillor::bench {

struct BigShow {
    static constexpr int32_t kUniverses = 64;
    static constexpr int32_t kFixtures = 1000;
    static constexpr int32_t kSequences = 16;
    static constexpr int32_t kSteps = 8;
    static constexpr int32_t kLongSteps = 1000;
    static constexpr const char* kName = "Big";
    static constexpr const char* kPage = "Page 1";
    static constexpr const char* kPressButton = "Press";

    // The button the press benchmarks press, and the channel it lights (the first head's
    // dimmer); 0 until written.
    std::string pressButton = kPressButton;
    int32_t pressedChannel = 0;
    // The sequences' button names, in order: started before the benchmarks run.
    std::vector<std::string> sequences;
    // Set before writing: the sixteen sequences of kLongSteps steps, the sixteenth pressed.
    bool longSequences = false;
    int32_t steps() const { return longSequences ? kLongSteps : kSteps; }
};

namespace detail {

// The patch commit asks once per universe whether the type already patched is to be used
// again: yes.
class PatchPrompter : public SilentPrompter {
public:
    MessageAnswer message(const std::string& text, MessageButtons buttons, MessageIcon, const std::string&) override
    {
        if (buttons == MessageButtons::YesNo && text.rfind("This Fixture type is already Patched.", 0) == 0)
            return MessageAnswer::Yes;
        return MessageAnswer::Ok;
    }
};

// Art-Net on, to this machine, and the web remote on the port given.
inline bool writeRemoteSettings(const std::filesystem::path& folder, int32_t webPort)
{
    const auto zel = folder / "zel.ini";
    bool ok = writeIniString(zel, "ArtNet", "Enabled", "True");
    ok = writeIniString(zel, "ArtNet", "Destination", "127.0.0.1") && ok;
    ok = writeIniString(zel, "Webserver", "Enabled", "True") && ok;
    ok = writeIniString(zel, "Webserver", "Port", std::to_string(webPort)) && ok;
    return ok;
}

inline bool usedRole(const std::string& role) { return !role.empty() && role != "none"; }

} // namespace detail

// Writes the show; an error text, empty on success.
inline std::string writeBigShow(const std::filesystem::path& folder, int32_t webPort, BigShow& out)
{
    detail::PatchPrompter prompter;
    ShowContext ctx(folder, prompter);
    ShowState& show = ctx.show;
    show.channelCount = BigShow::kUniverses * kChannelsPerUniverse;
    show.redimForMoreUniverses(show.channelCount);
    show.currentConfigurationFile = std::string(BigShow::kName) + ".ACF";
    show.setCurrentConfiguration(BigShow::kName);

    const std::filesystem::path showFile = folder / "Configurations" / show.currentConfigurationFile;
    std::string error;
    StageView stage(show, prompter);
    test::FakePatchNeighbours program;
    StagePatchWindows windows(stage, program);
    bool saving = false; // the show is written once, after the last patch
    program.saveConfiguration_ = [&] {
        if (!saving)
            return;
        try {
            error = writeFileAtomically(showFile, ShowFile::write(captureShowFile(show)));
        } catch (const std::exception& e) {
            error = e.what();
        }
    };
    PatchCommit commit(ctx, stage, stage.analyses(), windows);
    const auto profile = folder / "Fixtures" / "Generic" / "Generic Moving Head 16bit.FIX";
    if (!loadFixtureSub(ctx.profileWorkspace(), profile).loaded)
        return "cannot load " + profile.string();
    int32_t placed = 0;
    for (int32_t u = 0; u < BigShow::kUniverses; ++u) {
        const int32_t count = u < 40 ? 16 : 15;
        PatchRequest request;
        request.universeIndex = u;
        request.startText = "1";
        request.countText = std::to_string(count);
        request.autoGroups = false;
        const PatchOutcome outcome = commit.commit(request);
        if (!outcome.ok())
            return "patching universe " + std::to_string(u + 1) + ": " + outcome.message;
        placed += count;
    }
    if (placed != BigShow::kFixtures || show.fixtureCount != BigShow::kFixtures)
        return "the patch placed " + std::to_string(show.fixtureCount) + " fixtures";
    saving = true;
    windows.saveConfiguration();
    if (!error.empty())
        return "saving the show: " + error;

    // The first head's channels are left to "Press".
    const int32_t firstHeadEnd = show.fixtures[2].fixtureStartChannel;
    if (firstHeadEnd <= 1)
        return "the second head has no start channel";
    const std::filesystem::path page = SequenceFile::pageFolder(folder, BigShow::kName, BigShow::kPage);
    std::error_code ec;
    std::filesystem::create_directories(page, ec);
    out.sequences.clear();
    for (int32_t k = 0; k < BigShow::kSequences; ++k) {
        const int32_t firstUniverse = k * 4;
        SequenceData d;
        const int32_t steps = out.steps();
        d.resize(firstUniverse + 4, steps);
        int32_t steadyChannel = 0; // the first dimmer of these universes: one level throughout
        for (int32_t u = firstUniverse; u < firstUniverse + 4; ++u)
            for (int32_t a = 1; a <= kChannelsPerUniverse; ++a) {
                const int32_t c = u * kChannelsPerUniverse + a;
                const std::string& role = show.channelFunction[static_cast<std::size_t>(c)];
                if (c < firstHeadEnd || !detail::usedRole(role))
                    continue;
                SequenceUniverse& uni = d.universes[static_cast<std::size_t>(u)];
                uni.mask[static_cast<std::size_t>(a - 1)] = 255;
                const bool steady = out.longSequences && steadyChannel == 0 && role == "dimmer";
                if (steady)
                    steadyChannel = c;
                for (int32_t s = 1; s <= steps; ++s)
                    uni.level(s, a) = steady ? 255 : static_cast<uint8_t>((s * 37 + c * 11) % 256);
            }
        if (out.longSequences && k == BigShow::kSequences - 1)
            out.pressedChannel = steadyChannel;
        for (SequenceStep& st : d.steps) {
            st.sceneName = "Look";
            st.stepFadeTime = st.fadeUpTime = st.fadeDownTime = 0.5f;
            st.followTime = 0.25f;
        }
        d.useSequenceFadeTime = true;
        d.triggerModeText = "1"; // Auto Trigger: runs on by itself
        const std::string name = "Sequence " + std::to_string(k + 1);
        if (std::string e = SequenceFile::write(page / (name + ".ASQ"), d); !e.empty())
            return e;
        out.sequences.push_back(name);
    }
    if (out.longSequences) {
        // The sixteenth is the pressed one; the others run before the presses.
        out.pressButton = out.sequences.back();
        out.sequences.pop_back();
        if (out.pressedChannel == 0)
            return "the sixteenth sequence has no dimmer";
    }

    // "Press": the first head's dimmer at full in one step, fading up over a tenth of a second.
    int32_t pressDimmer = 0;
    for (int32_t c = 1; c < firstHeadEnd; ++c)
        if (show.channelFunction[static_cast<std::size_t>(c)] == "dimmer")
            pressDimmer = c;
    if (pressDimmer == 0)
        return "the first head has no dimmer";
    if (!out.longSequences)
        out.pressedChannel = pressDimmer;
    SequenceData press;
    press.resize(1, 1);
    for (int32_t c = 1; c < firstHeadEnd; ++c)
        press.universes[0].mask[static_cast<std::size_t>(c - 1)] = 255;
    press.universes[0].level(1, pressDimmer) = 255;
    for (int32_t c = 1; c < firstHeadEnd; ++c)
        if (show.channelFunction[static_cast<std::size_t>(c)] == "shutter")
            press.universes[0].level(1, c) = 255;
    press.steps[0].sceneName = "On";
    press.steps[0].stepFadeTime = press.steps[0].fadeUpTime = press.steps[0].fadeDownTime = 0.1f;
    press.useSequenceFadeTime = true;
    press.triggerModeText = "0"; // stays on its one step
    if (std::string e = SequenceFile::write(page / (std::string(BigShow::kPressButton) + ".ASQ"), press); !e.empty())
        return e;
    // "Press" alone in group 1, so that its release press leaves the sixteen running.
    const auto settings = page / "pageSetting.ini";
    bool ok = writeIniString(settings, BigShow::kPressButton, "x", "585");
    ok = writeIniString(settings, BigShow::kPressButton, "y", "30000") && ok;
    ok = writeIniString(settings, BigShow::kPressButton, "group", "1") && ok;
    for (const auto& [key, value] : {std::pair<const char*, const char*>{"top", "0"}, {"left", "29000"},
                                     {"width", "2400"}, {"height", "1400"}, {"name", "Press"}})
        ok = writeIniString(settings, "1", key, value) && ok;

    if (out.longSequences)
        ok = writeIniString(settings, "ReleaseorStack", "value", "Stack") && ok;
    ok = writeIniString(folder / "zel.ini", "StartupConfig", "File", show.currentConfigurationFile) && ok;
    ok = detail::writeRemoteSettings(folder, webPort) && ok;
    return ok ? std::string() : "cannot write the settings";
}

// The shipped demo show, which start-up opens, with Art-Net and the web remote on:
// "Dimmer Fade" lights the first of the demo's dimmers (channel 1) and nothing runs until it
// is pressed.
inline std::string useDemoShow(const std::filesystem::path& folder, int32_t webPort, BigShow& out)
{
    out.pressButton = "Dimmer Fade";
    out.pressedChannel = 1;
    out.sequences.clear();
    return detail::writeRemoteSettings(folder, webPort) ? std::string() : "cannot write the settings";
}

} // namespace brillor::bench
