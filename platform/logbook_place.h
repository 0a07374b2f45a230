#pragma once
// Where the logbook is kept: VANTOREL_LOGBOOK, a file or none, and by default
// $XDG_DATA_HOME/vantorel/logbook.csv (~/.local/share/vantorel/logbook.csv when that is unset).
// Header only, so that the debrief finds the trainer's logbook as the trainer does.

#include "platform/words.h"

#include <pwd.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct LogbookSetting {
    std::string path;       // empty: no logbook is kept, or at the default place no home
    bool atDefault = false; // the default place: its folder is made when missing
};

// The default place from a lookup of the environment. XDG_DATA_HOME counts only as an absolute
// path, as the XDG base directories have it; without HOME the account's own home folder.
// Empty when there is no home at all.
inline std::string DefaultLogbookPath(const std::function<const char*(const char*)>& env) {
    constexpr std::string_view Tail = "/vantorel/logbook.csv";
    if (const char* data = env("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + std::string(Tail);
    const char* home = env("HOME");
    if (!home || !*home) {
        const passwd* account = getpwuid(getuid());
        home = account ? account->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.local/share" + std::string(Tail);
}

// The logbook VANTOREL_LOGBOOK asks for: unset, the default place; "none", none; otherwise the
// file it names ("./none" for a file of that name). False with a one-line error for an empty
// value, which names no file.
inline bool ParseLogbookSetting(const std::function<const char*(const char*)>& env,
                                LogbookSetting& setting, std::string& error) {
    const char* v = env("VANTOREL_LOGBOOK");
    setting = {};
    if (!v) {
        setting.path = DefaultLogbookPath(env);
        setting.atDefault = true;
        return true;
    }
    if (!*v) {
        error = "VANTOREL_LOGBOOK must be a file path or none, not \"\"";
        return false;
    }
    if (!SameWord(v, "none")) setting.path = v;
    return true;
}

} // namespace platform
