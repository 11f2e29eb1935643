/*
 * Checks the registry of embedded files. Suite setup registers the built-in set and one test file
 * once. Lookups by Incbin:: URL or by plain path then return views onto the registered bytes, and
 * a repeat registration of a path is refused.
 */
#include "platform/embedded.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The data pointer of a found lookup is compared to this array to prove no copy was made.
constexpr std::array<std::uint8_t, 4> kWing{'R', 'I', 'F', 'F'};
constexpr std::array<std::uint8_t, 2> kOther{1, 2};

class EmbeddedFiles : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterEmbeddedFiles();
        RegisterEmbeddedFile("Grafix/TestWING.png", kWing);
    }
};

TEST_F(EmbeddedFiles, UrlsNameFilesExactlyBehindACaseBlindProtocol) {
    struct Case {
        const char* url;
        bool found;
    };
    // Only the protocol ignores case. The path after it must match exactly, with no trailing
    // space, and a single colon or another protocol fails.
    const Case cases[] = {
        {"Incbin::Grafix/TestWING.png", true},
        {"incbin::Grafix/TestWING.png", true},
        {"INCBIN::Grafix/TestWING.png", true},
        {"Incbin::Grafix/testwing.png", false},
        {"Incbin::grafix/TestWING.png", false},
        {"Incbin::Grafix/TestWING.png ", false},
        {"Grafix/TestWING.png", false},
        {"Incbin:Grafix/TestWING.png", false},
        {"file::Grafix/TestWING.png", false},
        {"Incbin::Grafix/Nothing.png", false},
        {"Incbin::", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto bytes = EmbeddedFileFromUrl(c.url);
        EXPECT_EQ(!bytes.empty(), c.found) << c.url;
        if (c.found) {
            EXPECT_EQ(bytes.data(), kWing.data()) << c.url << " should not copy";
            EXPECT_EQ(bytes.size(), kWing.size()) << c.url;
        }
    }
}

TEST_F(EmbeddedFiles, ASecondRegistrationKeepsTheFirst) {
    // Refused because the suite setup already registered this path.
    EXPECT_FALSE(RegisterEmbeddedFile("Grafix/TestWING.png", kOther));
    EXPECT_EQ(EmbeddedFile("Grafix/TestWING.png").data(), kWing.data());
    EXPECT_TRUE(EmbeddedFile("Grafix/Unknown.png").empty());
}

}  // namespace
