// Skeleton files: the text atlas reader.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/system/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const eng::LogLine&) {}, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Text that gives no atlas passes; one that parses must name its page, since an empty name
    // aborts the run through fuzzCheck.
    if (auto atlas = eng::SkeletonAtlas::parse(fuzz::text(data, size)))
        fuzz::fuzzCheck(!atlas->page.empty(), "an atlas names its page");
    return 0;
}
