// The stand-in for libFuzzer where it is not available (the g++ builds):
// runs a fuzz target over every file of the given corpus folders (the seeds
// and the regression cases of earlier findings), then over seeded random
// mutations of them, for a fixed number of runs or until a time limit.
//
//   fuzz_x [--runs N] [--seconds S] [--seed S] [--max-len L] [--timeout T] FOLDER_OR_FILE...
//
// When a run dies (an abort from a broken property, a sanitizer report, a
// crash, a single input taking longer than T seconds: a hang), the input of that run is written to
// fuzz-failure-<target>.bin in the current folder and the corpus file it
// came from is named, so that the case can be replayed and kept.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TIPLUX_DRIVER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TIPLUX_DRIVER_ASAN 1
#endif
#ifdef TIPLUX_DRIVER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Current {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    char source[512] = "";
    char failureFile[256] = "fuzz-failure.bin";
};
// Read by the signal handler, which may use nothing else.
Current current;

void writeAll(int fd, const void* p, std::size_t n) {
    const char* c = static_cast<const char*>(p);
    while (n > 0) {
        const ssize_t w = ::write(fd, c, n);
        if (w <= 0) return;
        c += w;
        n -= static_cast<std::size_t>(w);
    }
}

void saveFailure() {
    const int fd = ::open(current.failureFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        if (current.data) writeAll(fd, current.data, current.size);
        ::close(fd);
    }
    const char* head = "fuzz driver: the run died on an input from ";
    writeAll(2, head, std::strlen(head));
    writeAll(2, current.source, std::strlen(current.source));
    const char* mid = "; the input is in ";
    writeAll(2, mid, std::strlen(mid));
    writeAll(2, current.failureFile, std::strlen(current.failureFile));
    writeAll(2, "\n", 1);
}

extern "C" void onFatalSignal(int sig) {
    saveFailure();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::vector<std::uint8_t> readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void setSource(const std::string& s) {
    std::snprintf(current.source, sizeof current.source, "%s", s.c_str());
}

extern "C" void onTimeout(int) {
    const char* text = "fuzz driver: one input ran longer than the time limit (a hang)\n";
    writeAll(2, text, std::strlen(text));
    std::abort();
}

unsigned timeoutSeconds = 10;

int run(const std::vector<std::uint8_t>& input) {
    current.data = input.data();
    current.size = input.size();
    ::alarm(timeoutSeconds);
    struct Disarm {
        ~Disarm() { ::alarm(0); }
    } disarm;
    // An empty vector's data() may be null; libFuzzer always passes a
    // valid pointer.
    static const std::uint8_t none = 0;
    return LLVMFuzzerTestOneInput(input.empty() ? &none : input.data(), input.size());
}

// Bytes that the parsers of this program give a meaning to.
constexpr std::uint8_t kInteresting[] = {0,   1,   7,   8,   9,   10,  13,  26,  27,  ' ', '"', '#', ',', '-', '.',
                                         '0', '1', '5', '9', ':', ';', '<', 'M', 'O', '[', '~', 'm', 50,  0x7f, 0x80,
                                         0x81, 0x8e, 0x94, 0xc3, 0xe2, 0xef, 0xfd, 0xfe, 0xff};

class Mutator {
public:
    Mutator(std::uint64_t seed, std::size_t maxLen) : rng_(seed), maxLen_(maxLen) {}

    std::vector<std::uint8_t> mutate(std::vector<std::uint8_t> d, const std::vector<std::vector<std::uint8_t>>& corpus) {
        const int steps = 1 + below(4);
        for (int i = 0; i < steps; ++i) step(d, corpus);
        if (d.size() > maxLen_) d.resize(maxLen_);
        return d;
    }

private:
    int below(std::size_t n) { return n == 0 ? 0 : static_cast<int>(rng_() % n); }
    std::size_t pos(const std::vector<std::uint8_t>& d) { return d.empty() ? 0 : rng_() % (d.size() + 1); }
    std::uint8_t byte() {
        return below(2) ? kInteresting[below(sizeof kInteresting)] : static_cast<std::uint8_t>(rng_());
    }

    void step(std::vector<std::uint8_t>& d, const std::vector<std::vector<std::uint8_t>>& corpus) {
        switch (below(9)) {
        case 0:  // flip a bit
            if (!d.empty()) d[rng_() % d.size()] ^= static_cast<std::uint8_t>(1u << below(8));
            break;
        case 1:  // replace a byte
        case 2:
            if (!d.empty()) d[rng_() % d.size()] = byte();
            break;
        case 3: {  // insert a few bytes
            const std::size_t at = pos(d);
            const int n = 1 + below(8);
            for (int i = 0; i < n; ++i) d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), byte());
            break;
        }
        case 4: {  // erase a range
            if (d.empty()) break;
            const std::size_t at = rng_() % d.size();
            const std::size_t n = std::min<std::size_t>(d.size() - at, 1 + rng_() % 16);
            d.erase(d.begin() + static_cast<std::ptrdiff_t>(at), d.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 5: {  // repeat a range
            if (d.empty()) break;
            const std::size_t at = rng_() % d.size();
            const std::size_t n = std::min<std::size_t>(d.size() - at, 1 + rng_() % 64);
            const std::vector<std::uint8_t> part(d.begin() + static_cast<std::ptrdiff_t>(at),
                                                 d.begin() + static_cast<std::ptrdiff_t>(at + n));
            const int times = 1 + below(4);
            const std::size_t to = pos(d);
            for (int i = 0; i < times; ++i) d.insert(d.begin() + static_cast<std::ptrdiff_t>(to), part.begin(), part.end());
            break;
        }
        case 6: {  // splice in a piece of another corpus file
            const auto& other = corpus[rng_() % corpus.size()];
            if (other.empty()) break;
            const std::size_t at = rng_() % other.size();
            const std::size_t n = std::min<std::size_t>(other.size() - at, 1 + rng_() % 256);
            const std::size_t to = pos(d);
            if (below(2) && to + n <= d.size())
                std::copy(other.begin() + static_cast<std::ptrdiff_t>(at),
                          other.begin() + static_cast<std::ptrdiff_t>(at + n), d.begin() + static_cast<std::ptrdiff_t>(to));
            else
                d.insert(d.begin() + static_cast<std::ptrdiff_t>(to), other.begin() + static_cast<std::ptrdiff_t>(at),
                         other.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 7: {  // an ASCII digit run changed (numbers in texts)
            if (d.empty()) break;
            const std::size_t at = rng_() % d.size();
            const int n = 1 + below(6);
            for (int i = 0; i < n && at + static_cast<std::size_t>(i) < d.size(); ++i)
                d[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>('0' + below(10));
            break;
        }
        default:  // cut the end off
            if (!d.empty()) d.resize(rng_() % d.size());
            break;
        }
    }

    std::mt19937_64 rng_;
    std::size_t maxLen_;
};

}  // namespace

int main(int argc, char** argv) {
    long runs = 2000;
    double seconds = 0;
    std::uint64_t seed = 1;
    std::size_t maxLen = 0;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fuzz driver: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--runs") runs = std::stol(value());
        else if (a == "--seconds") seconds = std::stod(value());
        else if (a == "--seed") seed = std::stoull(value());
        else if (a == "--max-len") maxLen = std::stoul(value());
        else if (a == "--timeout") timeoutSeconds = static_cast<unsigned>(std::stoul(value()));
        else inputs.emplace_back(a);
    }
    const std::string target = fs::path(argv[0]).filename().string();
    std::snprintf(current.failureFile, sizeof current.failureFile, "fuzz-failure-%s.bin", target.c_str());
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(sig, onFatalSignal);
    std::signal(SIGALRM, onTimeout);
#ifdef TIPLUX_DRIVER_ASAN
    // A sanitizer report ends the process without a signal.
    __sanitizer_set_death_callback(saveFailure);
#endif

    std::vector<fs::path> files;
    for (const fs::path& p : inputs) {
        std::error_code ec;
        if (fs::is_directory(p, ec)) {
            for (const auto& e : fs::recursive_directory_iterator(p, ec))
                if (e.is_regular_file(ec)) files.push_back(e.path());
        } else if (fs::is_regular_file(p, ec)) {
            files.push_back(p);
        }
    }
    std::sort(files.begin(), files.end());

    std::vector<std::vector<std::uint8_t>> corpus;
    std::size_t longest = 0;
    for (const fs::path& f : files) {
        corpus.push_back(readWhole(f));
        longest = std::max(longest, corpus.back().size());
        setSource(f.string());
        run(corpus.back());
    }
    if (corpus.empty()) corpus.emplace_back();
    if (maxLen == 0) maxLen = std::max<std::size_t>(4096, longest + longest / 4);

    const auto start = std::chrono::steady_clock::now();
    Mutator mutator(seed, maxLen);
    std::mt19937_64 pick(seed ^ 0x9e3779b97f4a7c15ull);
    long done = 0;
    for (; done < runs; ++done) {
        if (seconds > 0 && (done & 15) == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
        const std::size_t from = pick() % corpus.size();
        setSource((from < files.size() ? files[from].string() : std::string("(empty input)")) +
                  " (mutation " + std::to_string(done) + ", seed " + std::to_string(seed) + ")");
        run(mutator.mutate(corpus[from], corpus));
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu corpus files replayed, %ld mutated inputs in %.1f s, no failure\n", target.c_str(),
                files.size(), done, took);
    return 0;
}
