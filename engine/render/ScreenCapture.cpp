/*
 * Checks the request on the main thread, then passes the callback along a chain: the renderer's
 * read-back of the next frame, the background writer, and the main-thread queue. Every outcome,
 * early refusals included, reports through callBackLater(), so the caller's callback does not run
 * inside captureScreen().
 */
#include "engine/render/ScreenCapture.h"

#include <memory>

#include "engine/base/MainThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/render/BackgroundWriter.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/ImageWriter.h"
#include "engine/system/Log.h"

namespace eng {
namespace {

// An empty callback posts nothing, which also spares the queue from calling an empty
// std::function, which would throw.
void callBackLater(CaptureCallback callback, bool succeeded, std::string path) {
    if (!callback) return;
    MainThreadQueue::instance().post(
        [callback = std::move(callback), succeeded, path = std::move(path)] { callback(succeeded, path); });
}

}  // namespace

void captureScreen(CaptureCallback callback, const std::string& fileName) {
    const std::string dir = FileUtils::instance().getWritablePath();
    const std::string path = dir + fileName;
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName == "." || fileName == ".." ||
        dir.empty()) {
        log("ScreenCapture: cannot write \"%s\" (a file name in the writable folder is needed)", fileName.c_str());
        callBackLater(std::move(callback), false, path);
        return;
    }
    GLRenderer* gl = GLRenderer::attached();
    if (!gl) {
        log("ScreenCapture: no renderer, %s not captured", fileName.c_str());
        callBackLater(std::move(callback), false, path);
        return;
    }
    // The lambda is mutable because it moves the callback out of its own capture; it can therefore
    // deliver only once.
    gl->readNextFrame([callback = std::move(callback), path](int w, int h, std::vector<uint8_t> rgba) mutable {
        // The pixels move to the worker; the callback goes there and back untouched, and runs
        // only on the main thread.
        BackgroundWriter::instance().post(
            [callback = std::move(callback), path, w, h, rgba = std::move(rgba)]() mutable {
                // The pixels are encoded and written here on the worker, so the main thread does
                // not wait for the disk.
                const bool ok = writeImageFile(path, w, h, rgba, ImageFormat::PNG);
                callBackLater(std::move(callback), ok, path);
            });
    });
}

}  // namespace eng
