#pragma once
// The horizontal situation indicator, in the VOR's circle on the HSI panel: a compass card
// turned with the heading, and on it the course arrow at the OBS course, the deviation bar
// across its dots and the TO/FROM triangle, around a fixed aircraft under the lubber line. The
// bar shows the VOR's deflection as the needle does, five degrees a dot, full scale at 11; the
// NAV flag and the OBS readout stand in the VOR's windows, in front of the card.

#include "panel/shapes.h"

namespace panel {

// The course picture: every point of the arrow, the bar, the dots and the triangle.
struct CoursePicture {
    ScreenPoint tip, barbs[2], shaftEnd; // the arrow's head and shaft, from the tip
    ScreenPoint tail[2];                 // its tail, from the centre outward
    ScreenPoint bar[2];                  // head end first
    ScreenPoint dots[4];                 // centres, 5 and 10 degrees either side
    ScreenPoint triangle[3];             // tip first
    bool triangleShown;                  // not while the flag reads NAV
};
inline CoursePicture hsiCourse; // as drawn

// The course picture for a whole-degree heading, an OBS course, a whole-number deflection (as
// model::cdiDeflection counts it) and a flag.
CoursePicture CoursePictureFor(int heading, double course, double deflection, char flag);
// The bar's offset left of the arrow, in the card's pixels, for a whole-number deflection.
int BarOffset(double deflection);
// XOR-draws it, each part in its colour.
void DrawCoursePicture(const CoursePicture& picture);

// The static face: the fixed aircraft, the frames of the windows and the card's first ticks.
void DrawHsiFace();
// The first full draw: the card's labels and lubber line, then the course picture.
void DrawHsiMovingParts();
// Once a pass, in the VOR's place: the card turned when the rounded heading changed, the
// course picture moved when it or the course, the deflection or the flag did.
void UpdateHsi();
// The course picture and the card's ticks, which cross the windows, off or on (XOR).
void ToggleHsiUnderWindows();

} // namespace panel
