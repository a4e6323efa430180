// Stands between the engine and the desktop Java-layer table: answers the methods a script (or
// --offline) has fixed, passes every other call on, and records each call with its arguments
// and answer into the run's event record when there is one. A boolean method ("isConnected")
// returns its answer; a void method whose answer comes back through a native export
// ("isAvailAd": "AvailAd" or "NotAvailAd") calls that export, on a thread of its own as a
// phone's Java layer does. Safe from any thread, as every Java backend.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/jni/JavaBackend.h"

namespace host {

class EventRecorder;

class ScriptedJavaBackend : public eng::JavaBackend {
public:
    // `inner` may be null (every method is then missing unless answered here).
    ScriptedJavaBackend(std::shared_ptr<eng::JavaBackend> inner, EventRecorder* recorder);

    // Whether a script may fix the answer of the method of that name.
    static bool canAnswer(const std::string& methodName);

    // From now on every call of that method answers `answer` (found, not passed on).
    void setAnswer(const std::string& methodName, bool answer);

    bool callStaticVoid(const eng::JavaMethod& method, const std::vector<std::string>& args) override;
    std::optional<bool> callStaticBoolean(const eng::JavaMethod& method,
                                          const std::vector<std::string>& args) override;

private:
    void record(const eng::JavaMethod& method, const std::vector<std::string>& args, bool found,
                const std::optional<bool>& answer);

    std::shared_ptr<eng::JavaBackend> inner_;
    EventRecorder* recorder_;
    std::mutex mutex_;
    std::map<std::string, bool> answers_;
};

}  // namespace host
