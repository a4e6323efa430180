/*
 * Maps short export names to plain functions and calls them on a separate thread. A template wraps
 * each JNI function to fit one signature, and the lookup, the name list and the call share a
 * single table.
 */
#include "desktop/NativeExportTable.h"

#include <thread>
#include <utility>

#include "shell/NativeExports.h"

namespace host {
namespace {

// The JVM passes its environment and the calling object; the exports use neither.
template <void (*F)(JNIEnv*, jobject)>
void callWithoutJvm() {
    F(nullptr, nullptr);
}

// Built at the first call; the language makes that initialisation thread-safe, and the table is
// constant afterwards, so lookups need no lock.
const std::vector<std::pair<std::string, NativeExport>>& table() {
    static const std::vector<std::pair<std::string, NativeExport>> exports{
        {"myCppFunction", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_myCppFunction>},
        {"myInternetMessage", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_myInternetMessage>},
        {"NotAvailAd", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_NotAvailAd>},
        {"AvailAd", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_AvailAd>},
        {"initGameViaNative", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_initGameViaNative>},
        {"ShowBannerAd", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_ShowBannerAd>},
        {"HideBannerAd", callWithoutJvm<Java_com_tovrel_vellora_CupcakeActivity_HideBannerAd>},
        {"endGame", callWithoutJvm<Java_com_tovrel_vellora_Feedback_endGame>},
    };
    return exports;
}

}  // namespace

// Names must match exactly, including case: "endGame" is found, "EndGame" gives null.
NativeExport findNativeExport(const std::string& name) {
    for (const auto& [n, f] : table())
        if (n == name) return f;
    return nullptr;
}

std::vector<std::string> nativeExportNames() {
    std::vector<std::string> names;
    for (const auto& entry : table()) names.push_back(entry.first);
    return names;
}

bool callNativeExportAsJava(const std::string& name) {
    NativeExport f = findNativeExport(name);
    if (!f) return false;
    std::thread javaThread(f);
    // The caller blocks until the export returns, so an export must not wait for work that the
    // calling thread still has to do.
    javaThread.join();
    return true;
}

}  // namespace host
