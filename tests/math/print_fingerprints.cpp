// math_fingerprint [--c-library]: the fingerprints of the flight's trigonometry
// (routine_fingerprint.h), of our routines or of the C library's of the same names. The page's
// build runs it under node.
#include "math/routine_fingerprint.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    const bool library = argc == 2 && std::string_view(argv[1]) == "--c-library";
    if (argc > 2 || (argc == 2 && !library)) {
        std::fputs("usage: math_fingerprint [--c-library]\n", stderr);
        return 2;
    }
    using namespace math_fingerprint;
    std::fputs(Fingerprints(library ? CLibrary() : Ours()).c_str(), stdout);
    return 0;
}
