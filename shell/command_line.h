#pragma once
// The command line: one option for each setting of the environment, with the same values and
// checks; an option given wins over its variable.

#include "platform/system.h"

#include <map>
#include <string>
#include <vector>

namespace shell {

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::string error; // for Error: the whole message, without the program's name
    std::map<std::string, std::string> given; // variable name -> the option's value
    std::map<std::string, int> place;         // variable name -> where the option that counts stood

    // The value of a setting: the option's when given, otherwise the environment's.
    const char* Value(const char* variable) const;
    platform::EnvLookup Lookup() const;
    // A setting's error as the user should read it: a bad value that came from an option is
    // named by the option, with a hint to --help. The variable's own message, and a file that
    // can't be written (named by its path), are left as they are.
    std::string Explain(const std::string& error) const;
    // Of the settings that can't be used, the one the user hears of: the first given on the
    // command line, or with none given there the first checked; null for none.
    const platform::SettingError* First(const platform::SettingErrors& errors) const;
    // When a setting can't be used: the first (First) is written to stderr as Explain words it,
    // and the process ends with exit code 2.
    void ExitOnErrors(const platform::SettingErrors& errors) const;
};

// Reads the arguments with getopt_long; argv itself is left as it was.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

// ParseCommandLine on main's arguments: --help and --version are answered on stdout (exit
// code 0); a bad argument is one line on stderr and exit code 2. Returns only to run.
CommandLine ReadCommandLineOrExit(int argc, char** argv);

// The usage summary --help prints.
std::string UsageText();

} // namespace shell
