// What the web page says of the kinds of drill, from the table of kinds, for the page's build to
// put in its source (cmake/page_choices.cmake): "options", the drill chooser's options after its
// "none", one a line; "standard", the kinds flown on the standard receiver unless told otherwise,
// for the receiver chooser's hint ("a hold or a DME arc").
#include "judging/drill_kinds.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "options") == 0) {
        for (const judging::DrillKindRow& row : judging::DrillKinds())
            std::printf("        <option value=\"%.*s\">%.*s</option>\n", int(row.name.size()),
                        row.name.data(), int(row.chooser.size()), row.chooser.data());
    } else if (argc == 2 && std::strcmp(argv[1], "standard") == 0) {
        std::printf("%s\n", judging::StandardReceiverKindsText("or").c_str());
    } else {
        std::fprintf(stderr, "usage: drill_choices options|standard\n");
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
