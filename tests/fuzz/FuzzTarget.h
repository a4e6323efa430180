// The one entry point every fuzz target defines, in libFuzzer's form: the reader under test is
// handed the bytes of one input. Built either with libFuzzer's own main (a clang build with
// CUPCAKE_FUZZ) or with FuzzReplayMain.cpp, which feeds it the committed corpus.
// A broken invariant is a crash (fuzzCheck), so both drivers report it the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Seeds too large to commit (deep nesting, say), made by the target itself; optional. The
// replay runs them after the corpus.
__attribute__((weak)) std::vector<std::string> generatedSeeds();

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void fuzzCheck(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}

}  // namespace fuzz
