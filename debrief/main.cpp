/*
 * Hands the arguments and standard streams to RunDebrief, whose result becomes the exit status.
 */
#include "debrief/debrief_main.h"

#include <cstdio>

int main(int argc, char** argv) {
    return debrief::RunDebrief(argc, argv, stdout, stderr);
}
