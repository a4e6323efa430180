// Where the desktop hosts keep their files: the writable folder (the window's per-user one,
// the runner's fresh temporary one) and the packaged-asset folder. Main thread only.
#pragma once

#include <string>

namespace host {

// $XDG_DATA_HOME/cupcake, else ~/.local/share/cupcake, else a "cupcake-data" folder in the
// temporary folder (no home at all).
std::string defaultUserDataDir();
// A new, empty folder in the temporary folder; empty when none can be made.
std::string freshTemporaryDir(const std::string& prefix);
// The asset folder: `option` when given, else $CUPCAKE_ASSETS, else the build's generated
// folder (CUPCAKE_ASSET_OUTPUT_DIR); empty when none is known.
std::string resolveAssetsDir(const std::string& option);

}  // namespace host
