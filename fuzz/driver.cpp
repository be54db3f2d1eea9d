/*
 * Builds a corpus of seeds, runs the harness on each entry unchanged and then on random mutations,
 * until the input count or the time runs out. Each input is put in a shared buffer before the
 * harness sees it, because the signal and sanitizer callbacks get no input passed to them and save
 * what that buffer holds. The output paths must therefore be set before the handlers are
 * installed, and the buffer filled before the alarm starts.
 */
#include "driver.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <unistd.h>

// Weak, so the program also links without a sanitizer runtime; the address is then null, which
// main tests before calling.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

constexpr std::size_t maximumInput = 64 * 1024;
constexpr unsigned hangSeconds = 20;

std::string current;       // the input being run
// The list is built on first use, so atEnd also works when a static initializer in another source
// file calls it.
std::vector<void (*)()>& endSteps() {
    static std::vector<void (*)()> steps;
    return steps;
}
std::string crashPath;     // where a crash saves it
std::string hangPath;      // where a hang saves it

void saveCurrent(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    const char* data = current.data();
    std::size_t left = current.size();
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped; an error
    // leaves a shorter file.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n <= 0)
            break;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

void onDeath() {
    saveCurrent(crashPath);
    const char text[] = "fuzz: the input is saved\n";
    [[maybe_unused]] auto written = ::write(2, text, sizeof text - 1);
}

void onSignal(int signal) {
    // A hang leaves by _exit, skipping the end steps and static destructors, since the interrupted
    // harness may have left its state half changed.
    if (signal == SIGALRM) {
        saveCurrent(hangPath);
        const char text[] = "fuzz: an input ran too long; it is saved\n";
        [[maybe_unused]] auto written = ::write(2, text, sizeof text - 1);
        ::_exit(3);
    }
    // The default action is put back before the signal is raised again, so the process dies of
    // that signal instead of entering this handler once more.
    onDeath();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Mutator {
  public:
    Mutator(std::uint64_t seed, std::vector<std::string> dictionary)
        : random_(seed), dictionary_(std::move(dictionary)) {}

    std::string mutate(std::string input, const std::vector<std::string>& corpus) {
        const int rounds = 1 + static_cast<int>(below(8));
        for (int i = 0; i < rounds; ++i)
            once(input, corpus);
        if (input.size() > maximumInput)
            input.resize(maximumInput);
        return input;
    }

  private:
    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
    // Gives 0 up to and including the length, an insertion point. Where an existing byte is
    // needed, callers take the remainder: in "abc" the draws 0, 1, 2, 3 pick 0, 1, 2, 0. They test
    // for an empty string first, as there is no remainder by zero.
    std::size_t position(const std::string& s) { return static_cast<std::size_t>(below(s.size() + 1)); }

    void once(std::string& s, const std::vector<std::string>& corpus) {
        static const char* const numbers[] = {"0", "-1", "1", "2147483647", "-2147483648",
                                              "4294967296", "100000", "99999999999999999999", "-0",
                                              "1e9", "255", "256", "65535", "00"};
        switch (below(10)) {
        case 0: // flip a bit
            if (!s.empty())
                s[position(s) % s.size()] ^= static_cast<char>(1u << below(8));
            break;
        case 1: // a random byte
            if (!s.empty())
                s[position(s) % s.size()] = static_cast<char>(below(256));
            break;
        case 2: { // insert random bytes
            std::string bytes(1 + below(8), '\0');
            for (char& c : bytes)
                c = static_cast<char>(below(256));
            s.insert(position(s), bytes);
            break;
        }
        case 3: { // cut a range
            if (s.empty())
                break;
            const std::size_t at = position(s) % s.size();
            // Cuts at least one byte and at most 64, within what is left: at 7 of 10 bytes it cuts
            // 1 to 3.
            s.erase(at, 1 + below(std::min<std::size_t>(s.size() - at, 64)));
            break;
        }
        case 4: { // copy a range elsewhere
            if (s.empty())
                break;
            const std::size_t at = position(s) % s.size();
            const std::string piece = s.substr(at, 1 + below(64));
            s.insert(position(s), piece);
            break;
        }
        case 5:
        case 6: // a mark of the format
            if (!dictionary_.empty())
                s.insert(position(s), dictionary_[below(dictionary_.size())]);
            break;
        case 7: // a number that tends to find faults
            s.insert(position(s), numbers[below(std::size(numbers))]);
            break;
        case 8: { // splice with another input
            if (corpus.empty())
                break;
            const std::string& other = corpus[below(corpus.size())];
            const std::size_t from = position(other);
            // Either part may be empty: "abcd" kept up to 2 and "wxyz" taken from 3 give "abz".
            s = s.substr(0, position(s)) + other.substr(from);
            break;
        }
        default: // a GBK lead byte without its trail, or a lone trail byte
            // 0x5C is also the ASCII backslash, so a scan by bytes and one by GBK characters can
            // read the result differently.
            s.insert(position(s), std::string(1, static_cast<char>(below(2) ? 0xB4 : 0x5C)));
            break;
        }
    }

    std::mt19937_64 random_;
    std::vector<std::string> dictionary_;
};

} // namespace

void fuzz::atEnd(void (*step)()) { endSteps().push_back(step); }

int main(int argc, char** argv) {
    fuzz::Harness h = fuzz::harness();
    std::uint64_t inputs = 10000;
    double seconds = 0;
    std::string seedFolder;
    std::string out = ".";
    std::uint64_t seed = 1;
    std::string single;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--inputs")
            inputs = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--seconds")
            seconds = std::strtod(value.c_str(), nullptr);
        else if (flag == "--seeds")
            seedFolder = value;
        else if (flag == "--out")
            out = value;
        else if (flag == "--seed")
            seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (flag == "--input")
            single = value;
    }
    crashPath = out + "/crash-" + h.name;
    hangPath = out + "/hang-" + h.name;
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(onDeath);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGALRM})
        std::signal(signal, onSignal);

    std::vector<std::string> corpus = h.seeds;
    // Folder files join the harness's own seeds. The listing order is unspecified, so the same
    // --seed repeats a run only with the same corpus order.
    if (!seedFolder.empty() && std::filesystem::is_directory(seedFolder))
        for (const auto& entry : std::filesystem::directory_iterator(seedFolder))
            if (entry.is_regular_file())
                corpus.push_back(readFile(entry.path()));
    // The main loop takes a remainder by the corpus size, so there must be at least one entry.
    if (corpus.empty())
        corpus.push_back("");
    if (h.setUp)
        h.setUp();
    if (!single.empty()) {
        // One saved input, as a finding is looked at again.
        current = readFile(single);
        h.run(current);
        std::cout << h.name << ": the input ran without a fault\n";
        for (auto step : endSteps())
            step();
        return 0;
    }

    Mutator mutator(seed, h.dictionary);
    const std::time_t start = std::time(nullptr);
    std::uint64_t ran = 0;
    // The seeds themselves first, then mutations of them.
    for (; ran < inputs; ++ran) {
        // Checked only between inputs; zero seconds means no time limit, and the input count still
        // applies.
        if (seconds > 0 && std::difftime(std::time(nullptr), start) >= seconds)
            break;
        // With three entries, runs 0 to 2 use them as they are, run 3 mutates entry 0 and run 4
        // entry 1. Mutated inputs are not added to the corpus.
        current = ran < corpus.size() ? corpus[ran]
                                      : mutator.mutate(corpus[ran % corpus.size()], corpus);
        ::alarm(hangSeconds);
        h.run(current);
        ::alarm(0);
    }
    std::cout << h.name << ": " << ran << " inputs, no fault\n";
    for (auto step : endSteps())
        step();
    return 0;
}
