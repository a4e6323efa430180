// Replays inputs through a fuzz target where libFuzzer is not used: every file under the
// folders (or the files) named on the command line, in name order, and for each also a few of
// its prefixes (a cut-off body is the commonest bad input), then the target's generated seeds
// if it has any. A crash or sanitizer report fails
// the run; otherwise it prints how many inputs it replayed.
#include "tests/fuzz/FuzzTarget.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

namespace fs = std::filesystem;

void replay(const std::string& bytes, size_t& inputs) {
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
    for (size_t cut : {size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
        if (cut == 0 || cut >= bytes.size()) continue;
        // A copy of exactly `cut` bytes, so ASan sees a read past the cut.
        const std::vector<uint8_t> prefix(data, data + cut);
        LLVMFuzzerTestOneInput(prefix.data(), prefix.size());
    }
    ++inputs;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR_OR_FILE...\n", argv[0]);
        return 2;
    }
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            for (const auto& e : fs::recursive_directory_iterator(argv[i], ec))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (fs::is_regular_file(argv[i], ec)) {
            files.emplace_back(argv[i]);
        } else {
            std::fprintf(stderr, "fuzz replay: no such corpus: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(files.begin(), files.end());
    size_t inputs = 0;
    static const uint8_t kNothing = 0;
    LLVMFuzzerTestOneInput(&kNothing, 0);
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        replay(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), inputs);
    }
    if (fuzz::generatedSeeds)
        for (const std::string& seed : fuzz::generatedSeeds()) replay(seed, inputs);
    std::printf("fuzz replay: %zu inputs\n", inputs);
    return inputs > 0 ? 0 : 1;
}
