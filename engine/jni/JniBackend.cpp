/*
 * Runs static Java methods through JNI along one shared path. Both overrides go to invokeStatic,
 * which checks the arguments against the signature before it touches the VM, gets an env from
 * EnvScope, finds the class and method, builds the Java strings and lets the passed lambda make
 * the typed call. An empty optional means the call was not made. The scope outlives all use of the
 * env, so a thread attached here is detached last.
 */
#include "engine/jni/JniBackend.h"

#if defined(CUPCAKE_HAVE_JNI) || defined(__ANDROID__)

#include "engine/jni/JavaSignature.h"
#include "engine/jni/Utf16.h"

namespace eng {
namespace {

// The calling thread's JNIEnv, attaching the thread for the scope when it is not attached.
class EnvScope {
public:
    // With a null VM, or when neither GetEnv nor attaching succeeds, env() stays null and
    // invokeStatic gives up.
    explicit EnvScope(JavaVM* vm) : vm_(vm) {
        if (!vm_) return;
        void* env = nullptr;
        const jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (state == JNI_EDETACHED &&
                   vm_->AttachCurrentThread(reinterpret_cast<void**>(&env_), nullptr) == JNI_OK) {
            attached_ = true;
        }
    }
    // Detaches only what this scope attached; a thread that was attached before, such as one
    // running Java code, still needs its env afterwards.
    ~EnvScope() {
        if (attached_) vm_->DetachCurrentThread();
    }
    // A copy would detach the same thread twice.
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

    JNIEnv* env() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Looks the method up, builds the Java strings and runs `call(env, cls, id, values)`; nothing
// when the class or the method is missing or the arguments do not fit the signature.
template <class Call>
auto invokeStatic(JavaVM* vm, const JavaMethod& method, const std::vector<std::string>& args,
                  JavaSignature::Result expected, Call call)
    -> std::optional<decltype(call(nullptr, jclass{}, jmethodID{}, nullptr))> {
    const auto sig = JavaSignature::parse(method.signature);
    if (!sig || sig->result != expected || sig->textArgs != args.size()) return std::nullopt;
    EnvScope scope(vm);
    JNIEnv* env = scope.env();
    if (!env) return std::nullopt;

    jclass cls = env->FindClass(method.classPath.c_str());
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        return std::nullopt;
    }
    jmethodID id = env->GetStaticMethodID(cls, method.name.c_str(), method.signature.c_str());
    if (!id) {
        env->ExceptionClear();
        // On a thread that stays attached, local references would otherwise pile up until control
        // returns to Java.
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    std::vector<jvalue> values(args.size());
    bool stringsMade = true;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::u16string text = utf8ToUtf16(args[i]);
        // NewString takes an explicit length in UTF-16 units, so a NUL inside the text reaches
        // Java intact.
        values[i].l = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                     static_cast<jsize>(text.size()));
        if (!values[i].l) stringsMade = false;
    }
    std::optional<decltype(call(nullptr, jclass{}, jmethodID{}, nullptr))> result;
    if (stringsMade) {
        // Skipped when a string could not be made, which leaves the result empty as for a missing
        // method.
        result = call(env, cls, id, values.data());
    }
    // A Java exception must not stay pending in the caller's frame.
    if (env->ExceptionCheck()) env->ExceptionClear();
    for (const jvalue& v : values)
        if (v.l) env->DeleteLocalRef(v.l);
    env->DeleteLocalRef(cls);
    return result;
}

}  // namespace

bool JniBackend::callStaticVoid(const JavaMethod& method, const std::vector<std::string>& args) {
    return invokeStatic(vm_, method, args, JavaSignature::Result::Void,
                        [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
                            // The Java method has no result, so true only marks that the call was
                            // made; it is returned even if the method threw.
                            env->CallStaticVoidMethodA(cls, id, values);
                            return true;
                        })
        .has_value();
}

std::optional<bool> JniBackend::callStaticBoolean(const JavaMethod& method,
                                                  const std::vector<std::string>& args) {
    auto answer = invokeStatic(vm_, method, args, JavaSignature::Result::Boolean,
                               [](JNIEnv* env, jclass cls, jmethodID id, const jvalue* values) {
                                   return env->CallStaticBooleanMethodA(cls, id, values) == JNI_TRUE;
                               });
    return answer;
}

}  // namespace eng

#endif
