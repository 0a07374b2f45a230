// Fuzzer: the whole program, headless, from the title page into flight, on arbitrary key
// streams. The checked build aborts on a trig table index out of range and on any drawing
// outside the screen; the sanitizers catch the rest.
//
// Input: byte 0 picks the adapter, the VOR receiver, the wind and the panel, byte 1 the number
// of keys the title page sees before Enter; then each byte is a key code (0 starts a two-code
// key whose scan code is the next byte), bytes from 0xE0 to 0xEF repeat the item before them 250 to
// 4000 times (so that speeds and turn rates beyond a circle a pass are a few bytes away), and bytes
// from 0xF0 up stand for a pause of 100 to 1600 passes; the script takes at most 12000 passes.
// Every flight ends with 1000 passes more, then Esc. After each run the model must be finite with
// its angles in range.

#include "model/state.h"
#include "platform/input/key_script.h"
#include "platform/system.h"
#include "shell/drill_run.h"
#include "shell/program.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// What every flight must leave, however it was flown.
bool SoundModel() {
    using namespace model;
    const double reals[] = {aircraftX, aircraftY,       stepX,     stepY,
                            heading,   turnRate,        speed,     distance,
                            radial,    relativeBearing, obsCourse, cdiDeflection};
    for (double v : reals)
        if (!std::isfinite(v)) return false;
    return heading >= 0 && heading <= 360 && obsCourse >= 2 && obsCourse <= 360 &&
           (distance == 0 || (radial >= 1 && radial < 361));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The closing notice of every run would flood the fuzzer's output.
    if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr int16_t Adapters[] = {9, 3, 7};
    platform::Settings settings;
    settings.video = platform::Video::Headless;
    const uint8_t machine = size > 0 ? data[0] : 0;
    settings.adapter = Adapters[machine % 3];
    // Calm air and some winds, from each quadrant and the strongest.
    static constexpr model::Wind Winds[] = {{},       {45, 50},  {135, 20},
                                            {225, 5}, {315, 35}, {360, 50}};
    shell::ChooseDrill(std::nullopt);
    const int panel = machine / 36 % 4;
    shell::ChooseConditions(
        {Winds[machine / 6 % 6],
         false,
         std::nullopt,
         machine / 3 % 2 ? model::VorReceiver::Standard : model::VorReceiver::Classic,
         {panel == 1 || panel == 3, panel >= 2}});
    const size_t titleKeys = size > 1 ? data[1] % 8 : 0;

    // Passes the script may take, so that each run stays short enough for many of them.
    uint64_t budget = 12000;
    const auto cost = [](const platform::ScriptItem& item) {
        return (item.kind == platform::ScriptItem::Kind::Wait ? item.polls : 1) * item.repeat;
    };
    for (size_t i = 2; i < size && budget > 0; ++i) {
        const uint8_t b = data[i];
        if (b >= 0xE0 && b < 0xF0) {
            if (settings.keys.empty()) continue;
            platform::ScriptItem& item = settings.keys.back();
            budget += cost(item);
            item.repeat = uint64_t(b - 0xDF) * 250;
            while (cost(item) > budget) item.repeat /= 2;
            if (item.repeat == 0) item.repeat = 1;
            budget -= cost(item);
            continue;
        }
        if (b >= 0xF0)
            settings.keys.push_back(
                platform::WaitItem(std::min<uint64_t>(uint64_t(b - 0xEF) * 100, budget)));
        else if (b == 0 && i + 1 < size)
            settings.keys.push_back(platform::KeyItem(0, data[++i]));
        else
            settings.keys.push_back(platform::KeyItem(b));
        budget -= std::min(budget, cost(settings.keys.back()));
    }
    const size_t enterAt = titleKeys < settings.keys.size() ? titleKeys : settings.keys.size();
    settings.keys.insert(settings.keys.begin() + enterAt, platform::KeyItem(13));
    settings.keys.push_back(platform::WaitItem(1000));

    shell::RunProgram(settings);
    if (!SoundModel()) std::abort();
    return 0;
}
