// The web page's one program: the trainer, or with --debrief first the debrief of the flight
// just flown. One program carries one C library, one log reader and one judge, and one
// runtime for the page to load: the debrief as a program of its own nearly doubled the
// page's size.
#include "debrief/debrief_main.h"
#include "shell/trainer_main.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--debrief") == 0) {
        argv[1] = argv[0];
        return debrief::RunDebrief(argc - 1, argv + 1, stdout, stderr);
    }
    return shell::RunTrainer(argc, argv);
}
