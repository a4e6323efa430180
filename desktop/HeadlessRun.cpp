#include "desktop/HeadlessRun.h"

#include "desktop/HeadlessHost.h"
#include "desktop/ScriptParser.h"
#include "desktop/ScriptRunner.h"
#include "desktop/StopSignal.h"

namespace host {

HeadlessRunResult runHeadless(const HostOptions& options) {
    HeadlessRunResult r;
    StopSignal::install();
    // The whole script is checked before anything runs, so a typo never leaves half a run.
    const ScriptParseResult script = parseScriptFile(options.scriptFile);
    if (!script.ok) {
        r.exitCode = 2;
        r.error = script.error;
        return r;
    }
    HeadlessHost host(options);
    if (!host.ok()) {
        r.exitCode = 1;
        r.error = host.error();
        return r;
    }
    const ScriptRunResult run = ScriptRunner(host, options.outDir).run(script.commands);
    if (run.stopSignal != 0) {
        r.exitCode = 128 + run.stopSignal;
        r.error = run.error;
    } else if (!run.ok) {
        r.exitCode = 2;
        r.error = run.error;
    }
    return r;
}

}  // namespace host
