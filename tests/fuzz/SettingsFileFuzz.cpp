// The settings file: whatever a file holds, reading it ends (corrupt or values), and the values
// written back are a file that reads back to the same text.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/settings/SettingsFile.h"

// A file nested a million levels deep once crashed every launch.
std::vector<std::string> fuzz::generatedSeeds() {
    return {std::string(1000000, '['), "{\"isSound\":true,\"x\":" + std::string(1000000, '[') + "}"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const eng::SettingsFile::Parsed parsed = eng::SettingsFile::parse(fuzz::text(data, size));
    if (!parsed.values) {
        fuzz::fuzzCheck(!parsed.problem.empty(), "a corrupt file says why");
        return 0;
    }
    const std::string written = eng::SettingsFile::serialise(*parsed.values);
    fuzz::fuzzCheck(eng::SettingsFile::validUtf8(written) == written, "the file written is UTF-8");
    const eng::SettingsFile::Parsed again = eng::SettingsFile::parse(written);
    fuzz::fuzzCheck(again.values.has_value() && again.skipped.empty(), "the file written reads back");
    fuzz::fuzzCheck(eng::SettingsFile::serialise(*again.values) == written, "and gives the same file");
    return 0;
}
