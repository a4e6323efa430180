/*
 * Checks that JavaSignature::parse accepts signatures made of String arguments and a void or
 * boolean result, reporting the argument count and result kind, and refuses other forms.
 */
#include "engine/jni/JavaSignature.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(JavaSignatureTest, textArgumentsAndVoidOrBooleanResultsParse) {
    struct Case {
        const char* signature;
        size_t textArgs;
        JavaSignature::Result result;
    };
    const Case cases[] = {
        {"()V", 0, JavaSignature::Result::Void},
        {"()Z", 0, JavaSignature::Result::Boolean},
        {"(Ljava/lang/String;)V", 1, JavaSignature::Result::Void},
        {"(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;Ljava/lang/String;)V",
         6, JavaSignature::Result::Void},
    };
    for (const Case& c : cases) {
        const auto sig = JavaSignature::parse(c.signature);
        // Fatal, because the lines below dereference the result.
        ASSERT_TRUE(sig) << c.signature;
        EXPECT_EQ(sig->textArgs, c.textArgs) << c.signature;
        EXPECT_EQ(sig->result, c.result) << c.signature;
    }
}

TEST(JavaSignatureTest, anythingElseIsRefused) {
    // Near misses: "()" has no result, "(I)V" an argument that is not text, "(Ljava/lang/String)V"
    // no semicolon after the class, and "()VV" something left over after the result.
    for (const char* s : {"", "V", "()", "()I", "(I)V", "(Ljava/lang/String)V", "(Ljava/lang/Object;)V",
                          "()VV", "(Ljava/lang/String;"}) {
        EXPECT_FALSE(JavaSignature::parse(s)) << s;
    }
}

}  // namespace
}  // namespace eng
