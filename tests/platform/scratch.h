#pragma once
// Scratch folders for one test program, removed when it ends.

#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::string Scratch() {
    static std::vector<std::string> made;
    static const bool cleanUp = [] {
        std::atexit([] {
            for (const std::string& d : made) std::filesystem::remove_all(d);
        });
        return true;
    }();
    (void)cleanUp;
    made.push_back(testing_support::TempDir());
    return made.back();
}
