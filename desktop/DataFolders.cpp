/*
 * Picks folders from environment variables, with the system's temporary folder or a build-time
 * path to fall back on. Only freshTemporaryDir creates anything on disk; the other two just return
 * a path.
 */
#include "desktop/DataFolders.h"

#include <cstdlib>
#include <filesystem>
#include <random>

namespace host {

std::string defaultUserDataDir() {
    namespace fs = std::filesystem;
    // A relative value is passed over, so the result does not depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / "cupcake").string();
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return (fs::path(home) / ".local" / "share" / "cupcake").string();
    return (fs::temp_directory_path() / "cupcake-data").string();
}

std::string freshTemporaryDir(const std::string& prefix) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    if (ec) return {};
    std::random_device rd;
    // A name already taken and a failed creation both lead to another try with new random numbers,
    // up to 100.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = base / (prefix + std::to_string(rd()) + std::to_string(rd()));
        // create_directory fails on an existing folder, so the folder is always a new one.
        if (fs::create_directory(dir, ec)) return dir.string();
    }
    return {};
}

std::string resolveAssetsDir(const std::string& option) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CUPCAKE_ASSETS"); env && env[0]) return env;
#ifdef CUPCAKE_ASSET_OUTPUT_DIR
    return CUPCAKE_ASSET_OUTPUT_DIR;
#else
    return {};
#endif
}

}  // namespace host
