// Screen capture: the next drawn frame is read back after it is drawn, written as a PNG file in
// the writable folder on a worker thread, and then `callback(succeeded, fullPath)` runs on the
// main thread (through the main-thread queue, so on a later frame). A failed write, a name that
// is not a bare file name, or no GL renderer calls back with false. Call from the main thread.
//
// The callback outlives the call: game code should capture a WeakPtr to its layer and check it,
// so a callback for a layer that has gone does nothing.
#pragma once

#include <functional>
#include <string>

namespace eng {

using CaptureCallback = std::function<void(bool succeeded, const std::string& fullPath)>;

void captureScreen(CaptureCallback callback, const std::string& fileName);

}  // namespace eng
