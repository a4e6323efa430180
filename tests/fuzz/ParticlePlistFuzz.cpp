// Particle files: the property-list reader.
#include "tests/fuzz/FuzzTarget.h"

#include "engine/particles/ParticleConfig.h"
#include "engine/system/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::setLogSink([](const eng::LogLine&) {}, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An input that gives no config passes; a parsed one has its rate read and dropped, so just a
    // crash or sanitizer report fails.
    if (auto config = eng::ParticleConfig::parse(fuzz::text(data, size))) (void)config->emissionRate();
    return 0;
}
