// The game's native exports by their short name ("myCppFunction", "endGame"...), so the
// runner can call one as the app's Java layer would. Any thread.
#pragma once

#include <string>
#include <vector>

namespace host {

using NativeExport = void (*)();

// Null when no export has that name.
NativeExport findNativeExport(const std::string& name);
std::vector<std::string> nativeExportNames();

// Calls the export on a thread of its own and waits for it: the Java layer calls exports on
// its threads, never on the game's main thread. False when no export has that name.
bool callNativeExportAsJava(const std::string& name);

}  // namespace host
