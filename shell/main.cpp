/*
 * Hands the command line to the trainer and returns its exit code.
 */
#include "shell/trainer_main.h"

int main(int argc, char** argv) {
    return shell::RunTrainer(argc, argv);
}
