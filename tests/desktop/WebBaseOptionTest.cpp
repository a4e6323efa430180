// The desktop program's --web-base option: what it accepts, and that the boot points the game's
// web requests there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/ArgParser.h"
#include "desktop/GameBoot.h"
#include "promo/WebService.h"
#include "shell/BuildConfig.h"

namespace {

// Accepted bases are kept exactly as typed, including a trailing slash and a bracketed IPv6 host.
// A base is refused when it is empty, lacks a scheme or host, uses another scheme, or contains a
// path, query or space.
TEST(WebBaseOption, takesAnHttpOrHttpsHostWithAnOptionalPort) {
    for (const std::string base : {"http://127.0.0.1:8080", "https://promo.example.org/", "http://[::1]:9000", "http://localhost"}) {
        const auto parsed = host::parseHostOptions({"--headless", "--script", "s", "--out", "o", "--web-base", base});
        ASSERT_TRUE(parsed.ok) << base << ": " << parsed.error;
        EXPECT_EQ(parsed.options.webBase, base);
    }
    // Without the option the base stays empty, the value for which useWebService keeps the build's
    // own base.
    EXPECT_TRUE(host::parseHostOptions({}).options.webBase.empty());

    for (const std::string base : {"", "ftp://host", "http://", "127.0.0.1:8080", "http://host/path", "http://h?x=1",
                                   "file:///etc", "http://a b"}) {
        EXPECT_FALSE(host::parseHostOptions({"--web-base", base}).ok) << base;
    }
    // The option as the last argument, with no value after it, is an error.
    EXPECT_FALSE(host::parseHostOptions({"--web-base"}).ok);
}

TEST(WebBaseOption, theBootPointsTheWebServiceThereAndAnEmptyBaseKeepsTheBuildOne) {
    host::GameBoot::useWebService("");
    EXPECT_EQ(WebService::webServiceBase(), BuildConfig::kWebServiceBase);
    // The trailing slash must not double up with the one that starts the path, as the expected URL
    // shows.
    host::GameBoot::useWebService("http://127.0.0.1:8080/");
    EXPECT_EQ(WebService::urlFor(WebService::kPosterPath), "http://127.0.0.1:8080/webservice/api/banner/26");
    // The base is static state, so it is put back for the tests that follow.
    WebService::setWebServiceBase(BuildConfig::kWebServiceBase);
}

}  // namespace
