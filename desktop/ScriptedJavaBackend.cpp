/*
 * Looks up each call from the engine by method name in answers_ and, when nothing is fixed there,
 * hands it to the inner backend. Either way the call goes to the recorder. A void method has no
 * return value to carry an answer, so its answer is turned into one of two native exports by
 * kExportAnswers. The mutex covers answers_ alone and is released before any call outward.
 */
#include "desktop/ScriptedJavaBackend.h"

#include "desktop/EventRecorder.h"
#include "desktop/NativeExportTable.h"

namespace host {
namespace {

constexpr const char* kBooleanMethods[] = {"isConnected"};

// Void methods the phone's Java layer answers by calling one native export or the other.
struct ExportAnswer {
    const char* method;
    const char* onTrue;
    const char* onFalse;
};
constexpr ExportAnswer kExportAnswers[] = {{"isAvailAd", "AvailAd", "NotAvailAd"}};

// The result points into a static table, so it stays valid; null means the method does not answer
// through an export.
const ExportAnswer* exportAnswerFor(const std::string& method) {
    for (const ExportAnswer& a : kExportAnswers)
        if (method == a.method) return &a;
    return nullptr;
}

}  // namespace

bool ScriptedJavaBackend::canAnswer(const std::string& methodName) {
    for (const char* m : kBooleanMethods)
        if (methodName == m) return true;
    return exportAnswerFor(methodName) != nullptr;
}

ScriptedJavaBackend::ScriptedJavaBackend(std::shared_ptr<eng::JavaBackend> inner, EventRecorder* recorder)
    : inner_(std::move(inner)), recorder_(recorder) {}

void ScriptedJavaBackend::setAnswer(const std::string& methodName, bool answer) {
    std::lock_guard lock(mutex_);
    answers_[methodName] = answer;
}

bool ScriptedJavaBackend::callStaticVoid(const eng::JavaMethod& method, const std::vector<std::string>& args) {
    std::optional<bool> answer;
    const ExportAnswer* viaExport = exportAnswerFor(method.name);
    if (viaExport) {
        std::lock_guard lock(mutex_);
        if (auto it = answers_.find(method.name); it != answers_.end()) answer = it->second;
    }
    // answer can be set only when viaExport is not null, so the dereference below needs no check
    // of its own. A method outside the table goes to inner_ even if setAnswer named it.
    if (!answer) {
        const bool found = inner_ && inner_->callStaticVoid(method, args);
        record(method, args, found, std::nullopt);
        return found;
    }
    // Recorded first, so the call stands in the record ahead of whatever the export sets off.
    record(method, args, true, answer);
    callNativeExportAsJava(*answer ? viaExport->onTrue : viaExport->onFalse);
    return true;
}

std::optional<bool> ScriptedJavaBackend::callStaticBoolean(const eng::JavaMethod& method,
                                                           const std::vector<std::string>& args) {
    std::optional<bool> answer;
    {
        std::lock_guard lock(mutex_);
        if (auto it = answers_.find(method.name); it != answers_.end()) answer = it->second;
    }
    // The table is called outside the lock: an entry may call back into the game.
    if (!answer && inner_) answer = inner_->callStaticBoolean(method, args);
    // No value here means there was neither a fixed answer nor one from the inner backend.
    record(method, args, answer.has_value(), answer);
    return answer;
}

void ScriptedJavaBackend::record(const eng::JavaMethod& method, const std::vector<std::string>& args,
                                 bool found, const std::optional<bool>& answer) {
    if (!recorder_) return;
    std::vector<EventField> fields{EventField::of("class", method.classPath), EventField::of("method", method.name),
                                   EventField::of("signature", method.signature), EventField::of("args", args),
                                   EventField::of("found", found)};
    if (answer) fields.push_back(EventField::of("answer", *answer));
    recorder_->record("java", fields);
}

}  // namespace host
