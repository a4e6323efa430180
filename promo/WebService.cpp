/*
 * Holds one base string for the whole process, created on first use; changing it affects only URLs
 * built afterwards, not requests already prepared.
 */
#include "promo/WebService.h"

#include "shell/BuildConfig.h"

namespace {

std::string& base() {
    static std::string value = BuildConfig::kWebServiceBase;
    return value;
}

}  // namespace

const std::string& WebService::webServiceBase() { return base(); }

void WebService::setWebServiceBase(std::string value) {
    while (!value.empty() && value.back() == '/') value.pop_back();
    base() = std::move(value);
}

std::string WebService::urlFor(const char* path) { return base() + path; }
