#pragma once
// One flight in the logbook: a drill's settings, its verdict criterion by criterion, its length
// and where its log and link went; as a row of CSV text and back.

#include "judging/drill_criteria.h"
#include "judging/drill_record.h"
#include "judging/drill_verdict.h"
#include "logbook/columns.h"
#include "model/drill.h"
#include "model/radio.h"
#include "model/wind.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace logbook {

struct CriterionEntry {
    const CriterionColumn* column;
    bool passed;
    // Empty where the flight gave the criterion nothing to measure (never established, no
    // circuit flown) or it does not apply.
    std::optional<double> figure, second;
};

struct Entry {
    std::string date, time; // the flight's start, local: "2026-12-03", "14:05:09"
    model::DrillKind drill{};
    uint64_t seed = 0;
    std::string task;
    model::Wind wind;
    bool windHidden = false;
    model::VorReceiver receiver = model::VorReceiver::Classic;
    std::string panel, hood;
    int passRate = 120;
    double seconds = 0;
    bool passed = false;
    std::string log, link; // absolute paths; empty when none was written
    // Read: in the order of CriterionColumns(), those the row has a result for; made from a
    // verdict: in the verdict's order.
    std::vector<CriterionEntry> criteria;

    const CriterionEntry* Of(const judging::Criterion* c) const {
        for (const CriterionEntry& e : criteria)
            if (e.column == c) return &e;
        return nullptr;
    }
};

// A figure in as many decimals as it needs up to decimals: 45.00 as "45", 8.25 as "8.25".
std::string ShortNumber(double value, int decimals);

// The entry of a drill flown: its record, its verdict, its length and the time it started.
Entry EntryOf(const judging::DrillRecord& record, const judging::DrillVerdict& verdict,
              double seconds, std::time_t started);

// The row, ending in a newline.
std::string RowText(const Entry& entry);

// A row's text (without its newline) as an entry; false with a reason when it is not a row of
// the logbook. columns: how many columns the logbook's header names.
bool ParseRow(std::string_view line, size_t columns, Entry& entry, std::string& reason);

} // namespace logbook
