// The engine's calls into the Java layer through the desktop table: found methods run with their
// text arguments, anything not in the table is a silent no-op (false for a boolean).
#include "engine/jni/JavaLayer.h"

#include "engine/jni/JavaTableBackend.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// Class path, name and signature together identify a method. This one takes one String and returns
// void, the next takes nothing and returns a boolean.
const JavaMethod kOpen{"com/example/App", "open", "(Ljava/lang/String;)V"};
const JavaMethod kOnline{"com/example/App", "online", "()Z"};

class JavaLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_shared<JavaTableBackend>();
        table->define(kOpen, [this](const std::vector<std::string>& args) {
            received.push_back(args);
            // Handlers return a bool even for void methods. It is not the result of the void call,
            // which reports whether the method was found: the first test expects true although
            // this returns false.
            return false;
        });
        table->define(kOnline, [](const std::vector<std::string>&) { return true; });
        JavaLayer::setBackend(table);
    }
    // The backend is static state and the handler for kOpen captures this fixture, so it is taken
    // out before the fixture is destroyed.
    void TearDown() override { JavaLayer::setBackend(nullptr); }

    std::shared_ptr<JavaTableBackend> table;
    std::vector<std::vector<std::string>> received;
};

TEST_F(JavaLayerTest, foundMethodsRunWithTheirArguments) {
    EXPECT_TRUE(JavaLayer::callStaticVoidMethod(kOpen.classPath, kOpen.name, kOpen.signature, {"x y"}));
    EXPECT_EQ(received, (std::vector<std::vector<std::string>>{{"x y"}}));
    EXPECT_TRUE(JavaLayer::callStaticBooleanMethod(kOnline.classPath, kOnline.name, kOnline.signature));
}

TEST_F(JavaLayerTest, anotherClassNameOrSignatureIsAMissingMethod) {
    // Each entry differs from kOpen in exactly one of its three parts, so a lookup that ignored
    // one of them would find the method and fail here.
    const JavaMethod misses[] = {
        {"com/example/Other", "open", "(Ljava/lang/String;)V"},
        {"com/example/App", "close", "(Ljava/lang/String;)V"},
        {"com/example/App", "open", "()V"},
    };
    for (const JavaMethod& m : misses) {
        EXPECT_FALSE(JavaLayer::callStaticVoidMethod(m.classPath, m.name, m.signature, {"x"})) << m.name;
    }
    EXPECT_FALSE(JavaLayer::callStaticBooleanMethod("com/example/App", "online", "(Ljava/lang/String;)Z"));
    EXPECT_TRUE(received.empty());
}

TEST_F(JavaLayerTest, removedMethodsAndNoBackendAreNoOps) {
    // removeNamed needs only the name, while remove below takes the whole method description.
    table->removeNamed("online");
    EXPECT_FALSE(table->defines(kOnline));
    EXPECT_FALSE(JavaLayer::callStaticBooleanMethod(kOnline.classPath, kOnline.name, kOnline.signature));
    table->remove(kOpen);
    EXPECT_FALSE(JavaLayer::callStaticVoidMethod(kOpen.classPath, kOpen.name, kOpen.signature, {"x"}));

    // The fixture still holds the table, but calls no longer reach it; they must return false
    // rather than need a backend.
    JavaLayer::setBackend(nullptr);
    EXPECT_FALSE(JavaLayer::callStaticVoidMethod(kOpen.classPath, kOpen.name, kOpen.signature, {"x"}));
    EXPECT_FALSE(JavaLayer::callStaticBooleanMethod(kOnline.classPath, kOnline.name, kOnline.signature));
    EXPECT_TRUE(received.empty());
}

}  // namespace
}  // namespace eng
