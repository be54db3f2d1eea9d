// The fuzz driver: each harness is a program made of this driver and one
// function over bytes that runs a loader of the system on them. The driver
// mutates seed inputs (bit flips, random and interesting bytes and numbers,
// cuts, copies, splices, the format's own marks) and runs the harness on each,
// in this process, under AddressSanitizer and UndefinedBehaviorSanitizer.
//
//     fuzz_<harness> [--inputs N] [--seconds S] [--seeds FOLDER] [--out FOLDER]
//     fuzz_<harness> --input FILE        (runs that one input)
//
// A sanitizer report or a crash saves the input as <out>/crash-<harness> and
// ends the program with a failure; an input that runs longer than the time
// limit is saved as <out>/hang-<harness>. At the end it prints how many
// inputs ran.
#pragma once

#include <cstdio>
#include <cstdlib>

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

struct Harness {
    const char* name;
    // Runs the loader on the bytes; must never keep state from one input to
    // the next that changes what the loader does.
    void (*run)(std::string_view bytes);
    // Once before the first input.
    void (*setUp)() = nullptr;
    // Marks and keywords of the format, inserted whole by the mutator.
    std::vector<std::string> dictionary = {};
    // Inputs to start from when no seed folder is given.
    std::vector<std::string> seeds = {};
};

// Defined by each harness.
Harness harness();

// A property of the loader's result that every input must keep: when it
// does not hold, the line is told and the input saved as a crash.
#define FUZZ_EXPECT(condition)                                                                  \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "fuzz: %s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)

// Runs `step` when the inputs are done, before the program ends (while the
// run time is whole, unlike at exit).
void atEnd(void (*step)());

} // namespace fuzz
