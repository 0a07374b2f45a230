// Fuzzer: the whole program, headless, from the title page into flight, on arbitrary key
// streams. The checked build aborts on a trig table index out of range and on any drawing
// outside the screen; the sanitizers catch the rest.
//
// Input: byte 0 picks the adapter, byte 1 the number of keys the title page sees before Enter;
// then each byte is a key code (0 starts a two-code key whose scan code is the next byte), and
// bytes from 0xF0 up stand for a pause of 100 to 1600 passes. Every flight ends with 2000
// passes more, then Esc.

#include "platform/key_script.h"
#include "platform/system.h"
#include "shell/program.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

platform::ScriptItem Key(uint8_t first, uint8_t second, uint8_t count) {
    platform::ScriptItem item;
    item.kind = platform::ScriptItem::Kind::Key;
    item.codes[0] = first;
    item.codes[1] = second;
    item.codeCount = count;
    return item;
}

platform::ScriptItem Wait(uint64_t polls) {
    platform::ScriptItem item;
    item.kind = platform::ScriptItem::Kind::Wait;
    item.polls = polls;
    return item;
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
    settings.adapter = Adapters[size > 0 ? data[0] % 3 : 0];
    const size_t titleKeys = size > 1 ? data[1] % 8 : 0;

    for (size_t i = 2; i < size; ++i) {
        const uint8_t b = data[i];
        if (b >= 0xF0)
            settings.keys.push_back(Wait(uint64_t(b - 0xEF) * 100));
        else if (b == 0 && i + 1 < size)
            settings.keys.push_back(Key(0, data[++i], 2));
        else
            settings.keys.push_back(Key(b, 0, 1));
    }
    const size_t enterAt = titleKeys < settings.keys.size() ? titleKeys : settings.keys.size();
    settings.keys.insert(settings.keys.begin() + enterAt, Key(13, 0, 1));
    settings.keys.push_back(Wait(2000));

    shell::RunProgram(settings);
    return 0;
}
