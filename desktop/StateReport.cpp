/*
 * Merges two JSON texts into one indented report, parsing each so that a bad one is replaced by an
 * error object and the output stays valid JSON.
 */
#include "desktop/StateReport.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/settings/Settings.h"
#include "shell/GameStateReport.h"

namespace host {
namespace {

void addPart(rapidjson::Document& report, const char* name, const std::string& json) {
    auto& alloc = report.GetAllocator();
    // Shares the report's allocator, so the parsed values do not die with this local document.
    rapidjson::Document part(&alloc);
    part.Parse(json.data(), json.size());
    rapidjson::Value value(rapidjson::kObjectType);
    if (!part.HasParseError() && part.IsObject())
        value.CopyFrom(part, alloc);
    else
        value.AddMember("error", rapidjson::Value("not a JSON object", alloc), alloc);
    // StringRef keeps the pointer without copying, so name must outlive the report; the callers
    // pass literals.
    report.AddMember(rapidjson::StringRef(name), value, alloc);
}

}  // namespace

std::string stateReportJson(const std::string& globalsJson, const std::string& settingsJson) {
    rapidjson::Document report(rapidjson::kObjectType);
    addPart(report, "globals", globalsJson);
    addPart(report, "settings", settingsJson);
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    report.Accept(w);
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::string currentStateReportJson() {
    return stateReportJson(gameGlobalsJson(), eng::Settings::instance().toJson());
}

}  // namespace host
