// The keyboard buffer: the key script typed ahead, then the live keys the window delivers,
// and the Esc a close request puts ahead of them.
#include "platform/input/keyboard.h"

#include "platform/backend.h"
#include "platform/input/pointer.h"
#include "platform/system.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace platform {

namespace {

constexpr uint8_t EscCode = 27;

struct Keystroke {
    uint8_t codes[2];
    uint8_t count;
};

// The script and where it stands: the current item, how many of its repeats are left
// (the current one included) and, in a wait, how many polls of the current repeat are left.
std::vector<ScriptItem> script;
size_t item = 0;
uint64_t repeatsLeft = 0;
uint64_t waitLeft = 0;
bool closeAtScriptEnd = true;

Keystroke live[detail::LiveKeyCapacity];
int liveFirst = 0, liveCount = 0;

int pendingSecond = -1; // the scan code still to come after a 0
bool closed = false;
bool escAhead = false;

// The Pause key: asked for by a back end or the script, begun at the next poll, ended by the
// next keystroke.
bool pauseAsked = false;
bool paused = false;
bool resumeAsked = false;

volatile std::sig_atomic_t stopSignalled = 0;

void OnStopSignal(int) {
    stopSignalled = 1;
}

bool Usable(const ScriptItem& s) {
    if (s.repeat == 0) return false;
    if (s.kind == ScriptItem::Kind::Key) return s.codeCount == 1 || s.codeCount == 2;
    if (s.kind == ScriptItem::Kind::Wait) return s.polls > 0;
    return true;
}

// Settles on the first usable item from `item` on.
void EnterItem() {
    while (item < script.size() && !Usable(script[item])) ++item;
    if (item < script.size()) {
        repeatsLeft = script[item].repeat;
        waitLeft = script[item].polls;
    }
}

void NextRepeat() {
    if (--repeatsLeft > 0) {
        waitLeft = script[item].polls;
        return;
    }
    ++item;
    EnterItem();
}

bool ScriptLeft() {
    return item < script.size();
}

const ScriptItem& Current() {
    return script[item];
}

// A mark or a placing is the pointer's gesture of the poll that reaches it.
void TakeGesture() {
    PointerGestured(Current().pointer);
    NextRepeat();
}

// A shot is written once however often it stands: every repeat would write the same screen.
void TakeShot() {
    detail::TakeScreenshot(Current().path);
    repeatsLeft = 1;
    NextRepeat();
}

void TakeStopSignal() {
    if (!stopSignalled) return;
    stopSignalled = 0;
    RequestClose();
}

void SetPaused(bool on) {
    paused = on;
    detail::PauseChanged();
}

// The program stands still here, as a PC's did inside its keyboard handler, until the next
// keystroke (swallowed), a close request or the end of a headless script. The script goes on
// meanwhile: its waits pass at the pace of the passes, its shots are taken.
void StayPaused() {
    pauseAsked = false;
    resumeAsked = false;
    SetPaused(true);
    while (!resumeAsked) {
        TakeStopSignal();
        if (closed) break;
        if (!ScriptLeft()) {
            if (closeAtScriptEnd) {
                RequestClose();
                break;
            }
            detail::BackendPause(10);
            continue;
        }
        detail::BackendPoll();
        switch (Current().kind) {
        case ScriptItem::Kind::Shot: TakeShot(); break;
        // Made while paused, as with the pointer itself, and taken once the program goes on.
        case ScriptItem::Kind::Pointer: TakeGesture(); break;
        case ScriptItem::Kind::Wait:
            if (--waitLeft == 0) NextRepeat();
            PacePass();
            break;
        case ScriptItem::Kind::Key:
        case ScriptItem::Kind::Pause:
            NextRepeat();
            resumeAsked = true;
            break;
        }
    }
    SetPaused(false);
}

// A Pause at the head of the script is pressed now.
bool TakeScriptPause() {
    if (!ScriptLeft() || Current().kind != ScriptItem::Kind::Pause) return false;
    NextRepeat();
    pauseAsked = true;
    return true;
}

// What every poll does before it is answered.
void Poll() {
    TakeStopSignal();
    detail::BackendPoll();
    for (;;) {
        while (ScriptLeft() && Current().kind == ScriptItem::Kind::Shot) TakeShot();
        TakeScriptPause();
        if (!pauseAsked || closed) break;
        StayPaused();
    }
    pauseAsked = false;
    if (!ScriptLeft() && closeAtScriptEnd && pendingSecond < 0) RequestClose();
}

uint8_t Deliver(const uint8_t codes[2], uint8_t count) {
    if (count == 2) pendingSecond = codes[1];
    return codes[0];
}

// A keystroke or Pause while paused, or about to be, ends the pause; whether it did.
bool EndPause() {
    if (!paused && !pauseAsked) return false;
    resumeAsked = paused;
    pauseAsked = false;
    return true;
}

} // namespace

void TypeKey(uint8_t character, uint8_t scanCode) {
    if (EndPause()) return; // the keystroke that ends a pause goes no further
    if (liveCount == detail::LiveKeyCapacity) return; // full: the key is lost, as on a PC
    Keystroke& k = live[(liveFirst + liveCount++) % detail::LiveKeyCapacity];
    k = character != 0 ? Keystroke{{character, 0}, 1} : Keystroke{{0, scanCode}, 2};
}

void RequestClose() {
    if (closed) return;
    closed = true;
    escAhead = true;
}

bool CloseRequested() {
    return closed;
}

void PressPause() {
    if (!EndPause()) pauseAsked = true;
}

void HoldPause() {
    if (!paused) pauseAsked = true;
}

bool Paused() {
    return paused;
}

namespace detail {

void StartKeyboard(const std::vector<ScriptItem>& keys, bool closeAtEnd) {
    script = keys;
    item = 0;
    EnterItem();
    closeAtScriptEnd = closeAtEnd;
    liveFirst = liveCount = 0;
    pendingSecond = -1;
    closed = escAhead = false;
    pauseAsked = resumeAsked = false;
    if (paused) SetPaused(false);
    stopSignalled = 0;
    DropPointer();
}

void CatchStopSignals() {
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // The terminal that started the run went away: the flight ends as asked to, not cut off.
    sigaction(SIGHUP, &action, nullptr);
}

} // namespace detail

} // namespace platform

using namespace platform;

bool KeyPressed() {
    Poll();
    if (pendingSecond >= 0 || closed) return true;
    if (ScriptLeft()) {
        if (Current().kind == ScriptItem::Kind::Pointer) {
            TakeGesture();
            return false;
        }
        if (Current().kind != ScriptItem::Kind::Wait) return true;
        if (--waitLeft == 0) NextRepeat();
        return false;
    }
    return liveCount > 0;
}

uint8_t ReadKey() {
    for (;;) {
        // The second code of a keystroke already read is no new key: it needs no poll, and a
        // shot behind the keystroke shows what the whole key did.
        if (pendingSecond >= 0) {
            const uint8_t code = uint8_t(pendingSecond);
            pendingSecond = -1;
            return code;
        }
        Poll();
        if (escAhead) {
            escAhead = false;
            return EscCode;
        }
        // A read does not wait out the script's waits; shots behind them are still taken, and
        // a Pause behind them stops the program.
        bool pauseNext = false;
        while (!pauseNext && ScriptLeft() && Current().kind != ScriptItem::Kind::Key) {
            if (Current().kind == ScriptItem::Kind::Shot) {
                TakeShot();
            } else if (Current().kind == ScriptItem::Kind::Pointer) {
                TakeGesture();
            } else if (!(pauseNext = TakeScriptPause())) {
                repeatsLeft = 1;
                NextRepeat();
            }
        }
        if (pauseNext) continue; // taken by the next poll
        if (ScriptLeft()) {
            const ScriptItem& s = Current();
            const uint8_t code = Deliver(s.codes, s.codeCount);
            NextRepeat();
            return code;
        }
        if (closeAtScriptEnd) RequestClose();
        if (escAhead) continue;
        if (liveCount > 0) {
            const Keystroke k = live[liveFirst];
            liveFirst = (liveFirst + 1) % detail::LiveKeyCapacity;
            --liveCount;
            return Deliver(k.codes, k.count);
        }
        if (closed) return EscCode;
        detail::BackendPause(5);
    }
}
