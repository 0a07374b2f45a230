#include "shell/program.h"

#include "model/flight_step.h"
#include "model/radio.h"
#include "model/state.h"
#include "panel/adf_needle.h"
#include "panel/altitude_readouts.h"
#include "panel/first_draw.h"
#include "panel/flown_track.h"
#include "panel/layout.h"
#include "panel/map_marks.h"
#include "panel/map_plot.h"
#include "panel/readouts.h"
#include "panel/setup_panel.h"
#include "panel/shown_copies.h"
#include "panel/vor_display.h"
#include "platform/console/console.h"
#include "platform/input/pointer.h"
#include "platform/screen/graphics.h"
#include "shell/drill_run.h"
#include "shell/flight_keys.h"
#include "shell/flight_log.h"
#include "shell/instructor_hand.h"
#include "shell/link_file.h"
#include "shell/notices.h"
#include "shell/start_graphics.h"
#include "shell/title_bar.h"
#include "shell/title_screen.h"

namespace shell {

void RunPass() {
    ReadFlightKey();
    TakeInstructorsHand();
    TakeDrillsHand();
    StepModel();
    UpdatePanel();
}

void StepModel() {
    model::FlightStep();
    model::ComputeRelativeBearing();
    model::ComputeVorIndication();
}

void UpdatePanel() {
    panel::UpdateAdfNeedle();
    panel::UpdateVorDisplay();
    panel::UpdateMapMarks();
    panel::UpdateMapAndDi();
    panel::UpdateDmeReadout();
    panel::UpdateObsReadout();
    panel::UpdateAltitudeReadouts();
}

void StartModel() {
    model::InitSimulation();
    StartDrill();
    StartWindAndReceiver();
}

void DrawPanelAfresh() {
    panel::displays = ChosenRun().panel;
    panel::ResetShownCopies();
    panel::SetUpPanel();
    DrawTitleBar();
}

void StartFlight() {
    StartModel();
    // Under the hood, or where the pilot is to find the aircraft from the instruments.
    panel::mapSymbolHidden = ChosenRun().hood || model::aircraftStill;
    ResetPace();
    platform::DropPointer(); // made on the title page, before the flight had a use for it
    DrawPanelAfresh();
    panel::DrawInitialInstruments();
}

namespace {

void RunMainLoop() {
    unsigned long long pass = 0;
    do {
        RunPass();
        LogPass(++pass);
        LinkPass(pass);
        JudgePass(pass);
        platform::PacePass();
    } while (!model::quitRequested);
}

} // namespace

int RunProgram(const platform::Settings& settings) {
    platform::Initialise(settings);
    AnnounceDrill();

    if (!StartGraphics()) {
        WriteUnsupportedNotice();
        CloseFlightLog();
        CloseLinkFile(settings);
        return FlightLogFailed() || LinkFileFailed() ? 2 : 0;
    }

    RunTitleScreen();
    if (!model::quitRequested) {
        StartFlight();
        LogPass(0);
        LinkPass(0);
        RunMainLoop();
        // Under the hood the flight ends with where it went.
        if (ChosenRun().hood) {
            panel::DrawTrack();
            platform::ShowUntilKey("the track flown: a key goes on");
        }
    }

    CloseGraph();
    ClrScr();
    WriteClosingNotice();
    WriteDrillVerdict();
    CloseFlightLog();
    CloseLinkFile(settings);
    KeepInLogbook(settings.logbook, FlightLogFile(), LinkFileWritten());
    // The run went on past a file it could not write, or ended early for a display that went
    // away, but must not end as a success.
    return FlightLogFailed() || LinkFileFailed() || DrillRecordFailed() ||
                   platform::ScreenshotFailed() || platform::DisplayLost()
               ? 2
               : 0;
}

} // namespace shell
