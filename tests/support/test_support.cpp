/*
 * Runs the simulator for the tests in two ways: as a child process whose exit code and output are
 * collected, or inside the test process on a headless screen driven by a key script. The child
 * paths build an environment, fork, redirect the standard streams to files and wait, then read the
 * files back. The other helpers turn what a run leaves behind into lines, log fields or palette
 * pixels that a test can compare. Scratch directories come from TempDir, and whoever asked for one
 * removes it once the files in it are gone.
 */
#include "support/test_support.h"

#include "judging/drill_kinds.h"
#include "model/state.h"
#include "platform/system.h"
#include "shell/program.h"
#include "shell/start_graphics.h"
#include "shell/title_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <zlib.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

namespace testing_support {

// A file that cannot be opened reads as an empty string, so a caller cannot tell a missing file
// from an empty one.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

model::DrillKind Kind(std::string_view name) {
    const std::optional<model::DrillKind> kind = judging::DrillKindNamed(name);
    if (!kind) std::abort();
    return *kind;
}

// Returns the closing verdict, from its "Drill " line to the end of the output. A non-zero exit is
// recorded as a failure but the search still runs.
std::vector<std::string> FlyDrillProgram(model::DrillKind kind, uint64_t seed,
                                         const std::string& script, const std::string& wind,
                                         const std::string& log) {
    std::vector<std::string> args = {"--drill=" + std::string(judging::DrillName(kind)),
                                     "--seed=" + std::to_string(seed), "--trace=" + log,
                                     "--keys=Enter " + script};
    if (!wind.empty()) args.push_back("--wind=" + wind);
    const RunResult run = RunProgram({}, args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    for (size_t i = lines.size(); i-- > 1;)
        if (lines[i].rfind("Drill ", 0) == 0) return {lines.begin() + long(i), lines.end()};
    return {};
}

// The first line is the heading and the last the overall result; those between are judged one by
// one, apart from wind and note lines. Each entry of failed is a prefix of the text from column 8,
// after the six-character status and its gap. An empty failed list means the drill should pass.
void ExpectVerdict(const std::vector<std::string>& verdict,
                   const std::vector<std::string>& debriefed,
                   const std::vector<std::string>& failed) {
    ASSERT_FALSE(verdict.empty());
    EXPECT_EQ(verdict.back(), failed.empty() ? "Verdict: pass" : "Verdict: fail");
    for (size_t i = 1; i + 1 < verdict.size(); ++i) {
        const std::string& l = verdict[i];
        if (l.rfind("  wind", 0) == 0 || l.rfind("  note", 0) == 0) continue;
        const bool fails = std::any_of(failed.begin(), failed.end(), [&](const std::string& p) {
            return l.compare(8, p.size(), p) == 0;
        });
        EXPECT_EQ(l.substr(0, 6), fails ? "  fail" : "  pass") << l;
    }
    // The debriefing must end with the same verdict. The size check comes first so that the
    // iterator below cannot land before the beginning.
    ASSERT_GE(debriefed.size(), verdict.size());
    EXPECT_EQ(std::vector<std::string>(debriefed.end() - long(verdict.size()), debriefed.end()),
              verdict);
}

// Drops the heading line and splits the rest at commas. Empty fields in the middle are kept but
// one after a final comma is not: "a,,b" gives three fields, "a,b," gives two.
std::vector<std::vector<std::string>> LogFields(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(ReadFile(path));
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string>& c = rows.emplace_back();
        for (std::string field; std::getline(fields, field, ',');) c.push_back(field);
    }
    return rows;
}

std::string TestPilotKeys(const std::string& name) {
    std::string keys = ReadFile(VANTOREL_SOURCE_DIR "/docs/" + name + ".keys");
    while (!keys.empty() && (keys.back() == '\n' || keys.back() == ' ')) keys.pop_back();
    return keys;
}

// Only text closed by a newline counts as a line, so "a\nb" gives just "a".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

std::set<std::string> FilesIn(const std::string& dir) {
    std::set<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// The entries go first because a directory can be removed only when it is empty.
TempFiles::~TempFiles() {
    for (const std::string& name : FilesIn(dir)) std::remove((dir + "/" + name).c_str());
    std::remove(dir.c_str());
}

// A script that does not parse is recorded as a test failure, yet the platform is still
// initialised, with the default keys.
std::vector<platform::ScriptItem> StartHeadless(const std::string& script) {
    std::string error;
    const auto keys = platform::ParseKeyScript(script, error);
    if (!keys) ADD_FAILURE() << "key script \"" << script << "\": " << error;
    platform::Settings settings;
    settings.video = platform::Video::Headless;
    if (keys) settings.keys = *keys;
    platform::Initialise(settings);
    return settings.keys;
}

// The "Enter" put before the script is for the title screen, so the caller's keys start with the
// flight. The order matters: settings, graphics, title screen, flight. A failed ASSERT leaves only
// this function, and the caller carries on.
void StartFlying(int16_t driver, const std::string& script) {
    std::string error;
    const auto keys = platform::ParseKeyScript("Enter " + script, error);
    ASSERT_TRUE(keys) << error;
    platform::Settings s;
    s.video = platform::Video::Headless;
    s.adapter = driver;
    s.keys = *keys;
    platform::Initialise(s);
    ASSERT_TRUE(shell::StartGraphics());
    shell::RunTitleScreen();
    ASSERT_FALSE(model::quitRequested);
    shell::StartFlight();
}

std::string TempDir() {
    std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp");
    pattern += "/vantorel-test-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    // mkdtemp replaces the X's in place, so it needs a writable buffer with a terminating zero.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) std::abort();
    return buf.data();
}

// Turns the logbook off unless the caller has set its path or the data directory, in which case
// the list stays as it is.
void KeepNoLogbook(std::vector<std::string>& environment) {
    for (const std::string& e : environment)
        if (e.rfind("VANTOREL_LOGBOOK=", 0) == 0 || e.rfind("XDG_DATA_HOME=", 0) == 0) return;
    environment.push_back("VANTOREL_LOGBOOK=none");
}

// Starts the program and returns its pid without waiting; Reap collects it. A null env inherits
// the test's environment and looks argv[0] up on the PATH. A given env replaces the environment
// entirely, and argv[0] must then be a path.
int Spawn(const std::vector<std::string>& argv, const std::vector<std::string>* env,
          const std::string& out, const std::string& err) {
    std::vector<std::string> environment;
    if (env) {
        environment = *env;
        KeepNoLogbook(environment);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "r", stdin)) _exit(127);
        if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
        if (err.empty()) {
            // Sharing one open file keeps a single write position, so the two streams do not
            // overwrite each other.
            dup2(fileno(stdout), fileno(stderr));
        } else {
            if (!std::freopen(err.c_str(), "w", stderr)) _exit(127);
        }
        std::vector<char*> a, e;
        for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        if (!env) {
            // The final 0 keeps a value that is already set.
            setenv("VANTOREL_LOGBOOK", "none", 0);
            execvp(a[0], a.data());
        } else {
            for (const std::string& s : environment) e.push_back(const_cast<char*>(s.c_str()));
            e.push_back(nullptr);
            execve(a[0], a.data(), e.data());
        }
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    return pid;
}

// A death by signal becomes 128 plus its number, so SIGKILL, 9, gives 137.
int Reap(int pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Xvfb picks a free display itself and writes the number to the pipe. If none arrives, display is
// left unset, which callers check.
XServer::XServer(const std::string& dir, const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // No reset when the last client leaves: a program started right after another would
    // otherwise meet the server resetting and lose its connection.
    pid = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                 "tcp", "-noreset"},
                nullptr, dir + "/xvfb.log");
    // With the parent's write end closed, a server that dies early ends the read at once instead
    // of running out the 20-second wait allowed for each byte.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display = ":" + number;
}

XServer::~XServer() {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    Reap(pid);
}

void XServer::Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    Reap(pid);
    // Keeps the destructor from signalling a pid that may since belong to another process.
    pid = -1;
}

RunResult RunProgram(const std::vector<std::string>& environment,
                     const std::vector<std::string>& arguments) {
    return RunBinary(VANTOREL_BINARY, environment, arguments);
}

// The child inherits nothing from the test's environment: a caller that needs DISPLAY or sanitizer
// options must pass them. Output goes to files, so a talkative child cannot block on a full pipe
// while the parent waits.
RunResult RunBinary(const std::string& binary, const std::vector<std::string>& environment,
                    const std::vector<std::string>& arguments) {
    const std::string dir = TempDir();
    const std::string outPath = dir + "/stdout", errPath = dir + "/stderr";
    std::vector<std::string> env = {"PATH=/usr/bin:/bin"};
    bool videoGiven = false;
    for (const std::string& e : environment) {
        env.push_back(e);
        videoGiven = videoGiven || e.rfind("VANTOREL_VIDEO=", 0) == 0;
    }
    if (!videoGiven) env.push_back("VANTOREL_VIDEO=headless");
    KeepNoLogbook(env);

    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen("/dev/null", "r", stdin)) _exit(127);
        if (!std::freopen(outPath.c_str(), "w", stdout)) _exit(127);
        if (!std::freopen(errPath.c_str(), "w", stderr)) _exit(127);
        std::vector<char*> envp;
        // These pointers refer into env, which must not change before exec.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> args = {binary};
        args.insert(args.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(outPath);
    r.err = ReadFile(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    rmdir(dir.c_str());
    return r;
}

namespace {

// The casts through uint8_t stop bytes of 0x80 and above from being sign-extended. Bytes 0, 0, 1,
// 64 give 320.
uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint8_t(s[at + 1]) << 16) |
           (uint8_t(s[at + 2]) << 8) | uint8_t(s[at + 3]);
}

} // namespace

// Accepts only 8-bit palette images and yields palette indices, not colours. On false the image
// may already be partly filled in.
bool ReadPng(const std::string& path, PngImage& image) {
    const std::string data = ReadFile(path);
    if (data.size() < 8 || data.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
    std::string idat;
    size_t pos = 8;
    int bitDepth = 0, colourType = 0;
    // A chunk is its data plus 12 bytes: length, type and checksum, four each.
    while (pos + 12 <= data.size()) {
        const uint32_t len = Be32(data, pos);
        const std::string type = data.substr(pos + 4, 4);
        if (pos + 12 + len > data.size()) return false;
        const std::string body = data.substr(pos + 8, len);
        if (type == "IHDR") {
            image.width = int(Be32(body, 0));
            image.height = int(Be32(body, 4));
            bitDepth = uint8_t(body[8]);
            colourType = uint8_t(body[9]);
        } else if (type == "PLTE") {
            image.paletteSize = int(len / 3);
        } else if (type == "IDAT") {
            // One compressed stream may be split over several chunks, so the pieces are joined
            // before inflating.
            idat += body;
        }
        pos += 12 + len;
    }
    if (bitDepth != 8 || colourType != 3 || image.width <= 0 || image.height <= 0) return false;
    // Each row has a filter byte before its pixels: 320 by 200 needs 321 * 200 = 64200 bytes.
    std::vector<uint8_t> raw(size_t(image.width + 1) * image.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()),
                   idat.size()) != Z_OK ||
        rawSize != raw.size())
        return false;
    image.pixels.assign(size_t(image.width) * image.height, 0);
    // Zeros stand in for the row above the first.
    std::vector<uint8_t> prev(image.width, 0);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &raw[size_t(y) * (image.width + 1)];
        const int filter = row[0];
        uint8_t* out = &image.pixels[size_t(y) * image.width];
        for (int x = 0; x < image.width; ++x) {
            // The left, upper and upper-left neighbours, already decoded; one byte per pixel makes
            // the left one x - 1.
            const int a = x > 0 ? out[x - 1] : 0, b = prev[x], c = x > 0 ? prev[x - 1] : 0;
            int v = row[1 + x];
            switch (filter) {
            case 0: break;
            case 1: v += a; break;
            case 2: v += b; break;
            case 3: v += (a + b) / 2; break;
            // Picks the neighbour nearest to a + b - c, ties going to a, then b. With a 10, b 20
            // and c 15 the estimate is 15, so c is taken.
            case 4: {
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b),
                          pc = std::abs(p - c);
                v += (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default: return false;
            }
            // Filter sums wrap at 256: 250 + 10 is stored as 4.
            out[x] = uint8_t(v);
        }
        std::memcpy(prev.data(), out, image.width);
    }
    return true;
}

} // namespace testing_support
