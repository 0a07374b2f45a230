#include "math/routine_fingerprint.h"

#include "model/seeded_random.h"
#include "platform/math/trig.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace math_fingerprint {

namespace {

constexpr double Pi = 3.141592653589793, HalfPi = Pi / 2;

uint64_t Bits(double x) {
    return std::bit_cast<uint64_t>(x);
}
double FromBits(uint64_t bits) {
    return std::bit_cast<double>(bits);
}

class Hash {
  public:
    void Add(double result) {
        const uint64_t bits = result == result ? Bits(result) : 0x7ff8000000000000ull;
        hash_ = (hash_ ^ bits) * 0x100000001b3ull;
        hash_ ^= hash_ >> 29;
        ++count_;
    }
    void Append(std::string& out, const char* routine, const char* family) const {
        char line[80];
        std::snprintf(line, sizeof line, "%s %s %llu %016llx\n", routine, family,
                      static_cast<unsigned long long>(count_),
                      static_cast<unsigned long long>(hash_));
        out += line;
    }

  private:
    uint64_t hash_ = 14695981039346656037ull, count_ = 0;
};

// Arguments drawn in a fixed sequence (SplitMix64), the same in every build: two draws are never
// arguments of one call, whose order of evaluation is the compiler's.
struct Draws {
    model::SeededRandom random;
    double Uniform(double low, double high) {
        return low + (high - low) * (double(random.Next() >> 11) * 0x1p-53);
    }
    // A finite double of either sign, every exponent as likely as any other.
    double AnyFinite() {
        uint64_t bits = random.Next();
        if ((bits >> 52 & 0x7ff) == 0x7ff) bits ^= uint64_t(1) << 62;
        return FromBits(bits);
    }
};

// x and its n neighbours on either side (x normal, so that none crosses zero or infinity).
template <class F> void Around(double x, int n, F&& f) {
    for (int i = -n; i <= n; ++i) f(FromBits(Bits(x) + uint64_t(int64_t(i))));
}

const double Specials[] = {0.0,       -0.0,     5e-324,  -5e-324,  0x1.fffffffffffffp-1023,
                           DBL_MIN,   -DBL_MIN, DBL_MAX, -DBL_MAX, INFINITY,
                           -INFINITY, NAN,      1.0,     -1.0,     0.5,
                           HalfPi,    -HalfPi,  Pi,      -Pi,      1e300};

// What is awkward for any routine of one argument: the special values, subnormals, every power
// of two, and both sides of each place its code branches (the high word of the argument).
template <class F> void Edges(std::initializer_list<uint32_t> branches, F&& f) {
    for (double x : Specials) f(x);
    Draws d{{7}};
    for (int i = 0; i < 10000; ++i) f(FromBits(d.random.Next() & 0x800fffffffffffffull));
    for (int e = -1022; e <= 1023; ++e)
        for (double sign : {1.0, -1.0}) Around(sign * std::ldexp(1.0, e), 4, f);
    for (uint32_t high : branches)
        for (double sign : {1.0, -1.0}) Around(sign * FromBits(uint64_t(high) << 32), 1000, f);
}

// The same for routines of two arguments: pairs of special values, pairs close together, pairs
// far apart, and pairs about the magnitudes at which the code scales its arguments.
template <class F> void PairEdges(F&& f) {
    for (double a : Specials)
        for (double b : Specials) f(a, b);
    Draws d{{8}};
    for (int i = 0; i < 20000; ++i) {
        const double mantissa = d.Uniform(1, 2);
        const double a = std::ldexp(mantissa, int(d.random.Next() % 2000) - 1000);
        Around(a, 4, [&](double b) {
            f(a, b);
            f(b, -a);
        });
    }
    for (int i = 0; i < 2000; ++i) {
        const double a = d.Uniform(-2, 2);
        for (int e = -60; e <= 60; ++e) f(a, std::ldexp(a, e));
    }
    for (double scale : {0x1p-500, 0x1p-459, 0x1p500, 0x1p511})
        Around(scale, 200, [&](double a) {
            for (int i = 0; i < 20; ++i) {
                const double b = d.AnyFinite();
                f(a, b);
                f(b, a);
            }
        });
}

// The flight's map: offsets from the station, random and whole.
template <class F> void MapPairs(F&& f) {
    Draws d{{9}};
    for (int i = 0; i < 1000000; ++i) {
        const double x = d.Uniform(-800, 800);
        f(x, d.Uniform(-800, 800));
    }
    for (int x = -100; x <= 100; ++x)
        for (int y = -100; y <= 100; ++y) f(double(x), double(y));
}

template <class F> void AnyPairs(F&& f) {
    Draws d{{10}};
    for (int i = 0; i < 1000000; ++i) {
        const double a = d.AnyFinite();
        f(a, d.AnyFinite());
    }
}

// The angles of the flight, its panel, its winds and its drills: hundredths of a degree over two
// turns either way in each of the program's three conversions to radians, and any angle of four
// turns either way.
template <class F> void FlightAngles(F&& f) {
    for (int k = -72000; k <= 72000; ++k) {
        const double degrees = k / 100.0;
        f(degrees * 0.0174532925);
        f(degrees * 0.0174532925194);
        f(degrees / 57.29577951308232);
    }
    Draws d{{1}};
    for (int i = 0; i < 1000000; ++i) f(d.Uniform(-8 * Pi, 8 * Pi));
}

template <class F> void AnyFinite(F&& f) {
    Draws d{{2}};
    for (int i = 0; i < 1000000; ++i) f(d.AnyFinite());
}

// Sines and cosines: the branches of glibc's code, and the multiples of pi/2 the reduction of the
// argument works against, small and very large.
template <class F> void SineEdges(F&& f) {
    Edges({0x3e400000, 0x3e500000, 0x3feb6000, 0x400368fd, 0x419921fb}, f);
    for (int k = 1; k <= 20000; ++k)
        for (double sign : {1.0, -1.0}) Around(sign * k * HalfPi, 8, f);
    Draws d{{3}};
    for (int i = 0; i < 100000; ++i) Around(double(d.random.Next() >> 24) * HalfPi, 2, f);
}

template <class Arguments>
void One(std::string& out, const char* routine, double (*f)(double), const char* family,
         Arguments arguments) {
    Hash hash;
    arguments([&](double x) { hash.Add(f(x)); });
    hash.Append(out, routine, family);
}

template <class Arguments>
void Two(std::string& out, const char* routine, double (*f)(double, double), const char* family,
         Arguments arguments) {
    Hash hash;
    arguments([&](double a, double b) { hash.Add(f(a, b)); });
    hash.Append(out, routine, family);
}

} // namespace

Routines Ours() {
    return {platform::math::Sin,   platform::math::Cos,  platform::math::Atan,
            platform::math::Atan2, platform::math::Asin, platform::math::Hypot};
}

Routines CLibrary() {
    return {
        [](double x) { return std::sin(x); },  [](double x) { return std::cos(x); },
        [](double x) { return std::atan(x); }, [](double y, double x) { return std::atan2(y, x); },
        [](double x) { return std::asin(x); }, [](double x, double y) { return std::hypot(x, y); }};
}

std::string Fingerprints(const Routines& r) {
    std::string out;
    for (const auto& [name, f] : {std::pair{"sin", r.sin}, std::pair{"cos", r.cos}}) {
        One(out, name, f, "flight", [](auto&& g) { FlightAngles(g); });
        One(out, name, f, "wide", [](auto&& g) { AnyFinite(g); });
        One(out, name, f, "edges", [](auto&& g) { SineEdges(g); });
    }
    // The flight's arctangent is of the ratio of two offsets on the map.
    One(out, "atan", r.atan, "flight",
        [](auto&& g) { MapPairs([&](double a, double b) { g(a / b); }); });
    One(out, "atan", r.atan, "wide", [](auto&& g) { AnyFinite(g); });
    One(out, "atan", r.atan, "edges", [](auto&& g) {
        Edges({0x3e4bb67a, 0x3fb00000, 0x3ff00000, 0x40300000, 0x43349ff2}, g);
    });
    // The arcsine's domain is -1 to 1; beyond it there is only NaN.
    One(out, "asin", r.asin, "flight", [](auto&& g) {
        Draws d{{4}};
        for (int i = 0; i < 1000000; ++i) g(d.Uniform(-1, 1));
    });
    One(out, "asin", r.asin, "wide",
        [](auto&& g) { AnyFinite([&](double x) { g(std::fabs(x) > 1 ? 1 / x : x); }); });
    One(out, "asin", r.asin, "edges", [](auto&& g) {
        Edges({0x3e500000, 0x3fc00000, 0x3fd00000, 0x3fe00000, 0x3fe80000, 0x3fed8000, 0x3fee8000,
               0x3fef0000, 0x3ff00000},
              g);
    });
    for (const auto& [name, f] : {std::pair{"atan2", r.atan2}, std::pair{"hypot", r.hypot}}) {
        Two(out, name, f, "flight", [](auto&& g) { MapPairs(g); });
        Two(out, name, f, "wide", [](auto&& g) { AnyPairs(g); });
        Two(out, name, f, "edges", [](auto&& g) { PairEdges(g); });
    }
    return out;
}

} // namespace math_fingerprint
