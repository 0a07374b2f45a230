#pragma once
// Judges a flight's intercepts and station passages from its samples, taken one at a time
// in pass order. It keeps a few numbers per event and nothing per pass, and reads no file.
//
// Established: the needle within EstablishedWithin degrees of centre for EstablishedSeconds
// without a break, on one OBS course, while it follows the aircraft (within full scale).
// Such a stretch "on scale" begins when the needle comes off full scale and ends when it goes
// back to full scale, stops following (NAV, or off both windows) or the OBS is turned.
//
// Station passage: from the flight itself, whatever the OBS and the flag show, as every drill
// finds it (station_passage.h).

#include "judging/station_passage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace judging {

struct Sample {
    uint64_t pass = 0;
    double heading = 0, distance = 0, radial = 0, obsCourse = 0, cdiDeflection = 0;
    char toFromFlag = 'f';
};

struct JudgementRules {
    double passRate = 120;          // passes a second the flight was flown at
    double establishedWithin = 2.5; // degrees of needle deviation
    double establishedSeconds = 10; // held this long without a break
    size_t mostEventsKept = 1000;   // further events are counted, not kept
    PassageRules passages = {};
};

struct Intercept {
    int course = 0;               // the OBS course
    char flag = 'f';              // what the flag showed at full scale
    uint64_t fullScalePass = 0;   // the needle came off full scale
    int diAtFullScale = 0;        // the DI's reading then
    int angle = 0;                // between that reading and the course, 0 to 180
    uint64_t establishedPass = 0; // the first pass of the run that made it established
    double overshoot = 0;         // furthest past the course after full scale, degrees
    double shareWithin = 0;       // of the passes from established to the stretch's end
    uint64_t endPass = 0;         // the last pass of the stretch
};

class Judge {
  public:
    explicit Judge(const JudgementRules& rules = {});
    void Take(const Sample& s);
    // Closes a stretch and a station visit still open: at the end of the flight, or where the
    // aircraft was put elsewhere (the samples may go on from there).
    void Finish();

    const std::vector<Intercept>& intercepts() const { return intercepts_; }
    const std::vector<StationPassage>& passages() const { return passages_; }
    uint64_t interceptsDropped() const { return interceptsDropped_; }
    uint64_t passagesDropped() const { return passagesDropped_; }
    const JudgementRules& rules() const { return rules_; }
    // Whether the latest sample is one of an established stretch.
    bool established() const { return inStretch_ && established_; }

  private:
    // An intercept drill's verdict puts its own measure of its intercept's overshoot into the
    // intercepts it shows (intercept_kinds.cpp), so that the table and the verdict say the same.
    friend class InterceptJudge;

    void EndStretch(uint64_t lastPass);
    void KeepPassage();

    JudgementRules rules_;
    uint64_t establishedPasses_;

    bool inStretch_ = false, established_ = false, runOpen_ = false;
    Intercept current_;
    int side_ = 0; // +1 or -1: the needle's side when it came off full scale
    uint64_t runStart_ = 0, counted_ = 0, within_ = 0, lastPass_ = 0;

    // A passage is kept once its visit is over, with the pass the needle went through abeam.
    PassageWatch passage_;
    bool passagePending_ = false;

    std::vector<Intercept> intercepts_;
    std::vector<StationPassage> passages_;
    uint64_t interceptsDropped_ = 0, passagesDropped_ = 0;
};

} // namespace judging
