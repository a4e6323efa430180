// The maker's web service: its base (scheme and host, no trailing slash) and the paths of the
// three lists the cross-promotion fetches. The base is the build setting unless a host or a test
// points it elsewhere (a local service, a loopback server) before the requests are made.
// Main thread only.
#pragma once

#include <string>

class WebService {
public:
    static constexpr const char* kMoreGamesPath = "/webservice/api/moregames/26";
    static constexpr const char* kPosterPath = "/webservice/api/banner/26";
    static constexpr const char* kNewGamePath = "/webservice/api/singlegame/26";

    // BuildConfig::kWebServiceBase until setWebServiceBase is called.
    static const std::string& webServiceBase();
    // A trailing '/' is dropped, so paths join with exactly one separator.
    static void setWebServiceBase(std::string base);
    // The base followed by `path` (which starts with '/').
    static std::string urlFor(const char* path);
};
