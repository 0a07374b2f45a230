// What the web page says of the kinds of drill, from the table of kinds, for the page's build to
// put in its source (cmake/page_choices.cmake): "options", the drill chooser's options after its
// "none", one a line, a kind flown in height marked data-altitude; "standard", the kinds flown on
// the standard receiver unless told otherwise, for the receiver chooser's hint ("a hold or a DME
// arc").
#include "judging/drill_kinds.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "options") == 0) {
        for (const model::DrillKind kind : judging::EveryDrillKind()) {
            const judging::DrillKindRow& row = judging::KindOf(kind);
            // A kind flown in height (an approach) has the page show its vertical speed keys.
            const bool altitude = judging::DrillStartFor(kind, 0).altitude > 0;
            std::printf("        <option value=\"%.*s\"%s>%.*s</option>\n", int(row.name.size()),
                        row.name.data(), altitude ? " data-altitude" : "", int(row.chooser.size()),
                        row.chooser.data());
        }
    } else if (argc == 2 && std::strcmp(argv[1], "standard") == 0) {
        std::printf("%s\n", judging::StandardReceiverKindsText("or").c_str());
    } else {
        std::fprintf(stderr, "usage: drill_choices options|standard\n");
        return 2;
    }
    return std::fflush(stdout) == 0 ? 0 : 2;
}
