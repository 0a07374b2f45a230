/*
 * Follows the needle sample by sample and turns each established stretch into one Intercept, while
 * a passage watch runs beside it on the same samples. Take opens and closes stretches; EndStretch
 * files the current one only if it was established, so the list gains an intercept when its
 * stretch closes, not when it is established. Finish must therefore be called to file what is
 * still open.
 */
#include "judging/judgement.h"

#include "judging/instruments.h"

#include <algorithm>
#include <cmath>

namespace judging {

Judge::Judge(const JudgementRules& rules)
    : rules_(rules),
      establishedPasses_(uint64_t(std::ceil(rules.establishedSeconds * rules.passRate))),
      passage_(rules.passages) {}

void Judge::EndStretch(uint64_t lastPass) {
    if (!inStretch_) return;
    inStretch_ = false;
    if (!established_) return;
    current_.endPass = lastPass;
    current_.shareWithin = counted_ ? double(within_) / double(counted_) : 0;
    if (intercepts_.size() < rules_.mostEventsKept)
        intercepts_.push_back(current_);
    else
        ++interceptsDropped_;
}

void Judge::Take(const Sample& s) {
    const double deviation = NeedleDeviation(s.cdiDeflection);
    const bool onScale =
        NeedleLive(s.distance, s.radial, s.obsCourse) && std::fabs(deviation) < FullScale;
    const int course = int(model::RoundToInt(s.obsCourse));

    // Closing comes before opening so that one sample can do both: turning the OBS from 90 to 91
    // with the needle on scale ends one stretch at the previous pass and starts another at this
    // one.
    if (inStretch_ && (!onScale || course != current_.course)) EndStretch(lastPass_);
    if (!inStretch_ && onScale) {
        inStretch_ = true;
        established_ = runOpen_ = false;
        current_ = {};
        current_.course = course;
        current_.flag = s.toFromFlag;
        current_.fullScalePass = s.pass;
        current_.diAtFullScale = DiReading(s.heading);
        current_.angle = AngleBetween(current_.diAtFullScale, course);
        side_ = deviation > 0 ? 1 : deviation < 0 ? -1 : 0;
        counted_ = within_ = 0;
    }
    if (inStretch_) {
        // A needle exactly centred at the start has no side yet; its first deviation sets one.
        if (side_ == 0) side_ = deviation > 0 ? 1 : deviation < 0 ? -1 : 0;
        // Positive only past the course: in from +8 and swung to -3 gives 3.
        current_.overshoot = std::max(current_.overshoot, -side_ * deviation);
        const bool close = std::fabs(deviation) <= rules_.establishedWithin;
        if (established_) {
            ++counted_;
            within_ += close;
        } else if (!close) {
            runOpen_ = false;
        } else {
            if (!runOpen_) runStart_ = s.pass;
            runOpen_ = true;
            // The count includes both ends: at 120 passes a second and 10 seconds, a run from pass
            // 500 is established at pass 1699, and all 1200 passes are credited.
            if (s.pass - runStart_ + 1 >= establishedPasses_) {
                established_ = true;
                current_.establishedPass = runStart_;
                counted_ = within_ = s.pass - runStart_ + 1;
            }
        }
    }
    lastPass_ = s.pass;

    if (passage_.Take(s.pass, s.heading, s.distance, s.radial))
        passagePending_ = true;
    else if (passagePending_ && !passage_.visiting())
        KeepPassage();
}

void Judge::KeepPassage() {
    passagePending_ = false;
    if (passages_.size() < rules_.mostEventsKept)
        passages_.push_back(passage_.latest());
    else
        ++passagesDropped_;
}

void Judge::Finish() {
    EndStretch(lastPass_);
    if (passagePending_) KeepPassage();
}

} // namespace judging
