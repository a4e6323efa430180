// Skeleton files: the JSON reader, and a parsed skeleton's bone look-up.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/skeleton/SkeletonData.h"
#include "engine/system/Log.h"

// Skeleton files nested far deeper than any stack takes: too deep does not parse.
std::vector<std::string> fuzz::generatedSeeds() {
    const std::string deep = std::string(140000, '[') + std::string(140000, ']');
    return {"{\"bones\":" + deep + "}", "{\"skeleton\":{},\"bones\":[{\"name\":" + deep + "}]}"};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const eng::LogLine&) {}, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const auto skeleton = eng::SkeletonData::parse(fuzz::text(data, size), &error);
    if (!skeleton) return 0;
    for (const auto& slot : skeleton->slots)
        fuzz::fuzzCheck(slot.bone >= 0 && slot.bone < static_cast<int>(skeleton->bones.size()),
                        "a slot's bone is a bone of the skeleton");
    return 0;
}
