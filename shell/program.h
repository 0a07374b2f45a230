#pragma once

#include "platform/system.h"

namespace shell {

// The whole program from start to end on the given machine; returns the exit code.
int RunProgram(const platform::Settings& settings);

// From the Enter on the title page to the first pass: the simulation at its start, the panel
// and the title bar drawn, every moving part on the screen.
void StartFlight();
// Its panel's half before the moving parts: the run's displays chosen (drill_run.h), the shown
// copies reset, the faces and the title bar drawn. A replay starts again with it.
void DrawPanelAfresh();
// Its model's half: the simulation at its start values, the drill's start and its judge, the
// wind and the VOR receiver. A replay starts with it too.
void StartModel();

// One pass of the main loop: the pilot's key, the flight step, the radio computations and
// every instrument that changed.
void RunPass();
// Its two halves after the key: the model's (the flight step and the radio computations) and
// the panel's (every instrument that changed).
void StepModel();
void UpdatePanel();

} // namespace shell
