#include "shell/drill_settings.h"

#include "judging/drill_kinds.h"
#include "platform/words.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

namespace shell {

namespace {

// A value as it stands in a one-line message: in quotes, control and non-ASCII bytes as \xNN.
std::string Quoted(std::string_view value) {
    std::string q = "\"";
    for (const unsigned char c : value) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            q += char(c);
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            q += hex;
        }
    }
    return q + "\"";
}

// A seed: digits only, 0 to 18446744073709551615.
bool ParseSeed(std::string_view v, uint64_t& seed) {
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    return !v.empty() && ec == std::errc() && end == v.data() + v.size();
}

} // namespace

bool ParseDrillSettings(const platform::EnvLookup& env, std::optional<DrillChoice>& choice,
                        platform::SettingErrors& errors, bool randomWind) {
    choice.reset();
    const size_t before = errors.size();
    const char* kind = env("VANTOREL_DRILL");
    const char* seed = env("VANTOREL_SEED");
    std::optional<model::DrillKind> k;
    // "none" says in words what leaving the setting out says: a free flight, as the page offers.
    const bool none = kind && platform::SameWord(kind, "none");
    if (kind && !none && !(k = judging::DrillKindNamed(kind)))
        errors.push_back({"VANTOREL_DRILL", "VANTOREL_DRILL must be none, " +
                                                judging::DrillNamesText() + ", not " +
                                                Quoted(kind)});
    std::optional<uint64_t> s;
    if (seed) {
        const std::string_view v = seed;
        uint64_t n = 0;
        if (ParseSeed(v, n))
            s = n;
        else
            errors.push_back({"VANTOREL_SEED", "VANTOREL_SEED must be a whole number from 0 to "
                                               "18446744073709551615, not " +
                                                   Quoted(v)});
    }
    // A seed with a drill that can't be used is told of that drill alone.
    if (s && !k && !randomWind && errors.size() == before)
        errors.push_back(
            {"VANTOREL_SEED",
             none ? "VANTOREL_SEED chooses a drill's start or a random wind, and VANTOREL_DRILL "
                    "is none"
                  : "VANTOREL_SEED chooses a drill's start or a random wind, and needs "
                    "VANTOREL_DRILL or VANTOREL_WIND=random too"});
    if (errors.size() != before) return false;
    if (k) choice = DrillChoice{*k, s};
    return true;
}

void CheckDrillConditions(const std::optional<DrillChoice>& choice,
                          const platform::Settings& settings, platform::SettingErrors& errors) {
    if (!choice || !judging::KindOf(choice->kind).standsStill ||
        settings.wind.kind == platform::WindSetting::Kind::Calm)
        return;
    errors.push_back({"VANTOREL_WIND", "VANTOREL_WIND must be calm for VANTOREL_DRILL=" +
                                           std::string(judging::DrillName(choice->kind)) +
                                           ", whose aircraft stands still"});
}

bool ParseDrillSettings(const platform::EnvLookup& env, std::optional<DrillChoice>& choice,
                        std::string& error, bool randomWind) {
    platform::SettingErrors errors;
    if (ParseDrillSettings(env, choice, errors, randomWind)) return true;
    error = errors.front().message;
    return false;
}

uint64_t DrawSeed() {
    std::random_device device;
    return device() % 1000000;
}

std::optional<model::DrillStart> DrillStartOf(const std::optional<DrillChoice>& choice) {
    if (!choice) return std::nullopt;
    return judging::DrillStartFor(choice->kind, choice->seed ? *choice->seed : DrawSeed());
}

FlightConditions ConditionsOf(const platform::Settings& settings,
                              const std::optional<model::DrillStart>& drill,
                              const platform::EnvLookup& env) {
    FlightConditions c;
    // A drill that stands the aircraft still for the pilot to find hides it from the map itself.
    c.hood = settings.hood && !(drill && judging::KindOf(drill->kind).standsStill);
    // Not given: the classic receiver as the trainer always flew, but the standard one for a
    // drill flown outside the VOR's windows most of its time.
    const bool standard = settings.vor ? *settings.vor == platform::Vor::Standard
                                       : drill && judging::KindOf(drill->kind).standardReceiver;
    c.receiver = standard ? model::VorReceiver::Standard : model::VorReceiver::Classic;
    c.panel = settings.panel;
    using Kind = platform::WindSetting::Kind;
    if (settings.wind.kind == Kind::Given) c.wind = {settings.wind.from, settings.wind.knots};
    if (settings.wind.kind != Kind::Random) return c;
    uint64_t seed = 0;
    if (drill)
        seed = drill->seed;
    else if (const char* given = env("VANTOREL_SEED"); !given || !ParseSeed(given, seed))
        seed = DrawSeed();
    c.wind = model::RandomWind(seed);
    c.windHidden = true;
    c.seed = seed;
    return c;
}

} // namespace shell
