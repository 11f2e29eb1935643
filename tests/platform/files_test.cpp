#include "platform/files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "platform/embedded.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
  protected:
    fs::path root;
    fs::path startFolder;
    void SetUp() override {
        startFolder = fs::current_path();
        root =
            fs::temp_directory_path() /
            ("brezlin_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override {
        fs::current_path(startFolder);
        fs::remove_all(root);
    }
    std::string At(const std::string& name) const { return (root / name).string(); }
};

TEST_F(Files, FoldersAreCreatedWithParentsListedAndEntered) {
    const std::string deep = At("a/b/c");
    EXPECT_FALSE(ListFolder(deep));
    EXPECT_FALSE(CreateFolder(deep, false)) << "parents missing";
    EXPECT_TRUE(CreateFolder(deep, true));
    EXPECT_TRUE(CreateFolder(deep, true)) << "an existing folder is left alone";
    ASSERT_TRUE(ChangeFolder(deep));
    EXPECT_TRUE(CreateFile("second"));
    EXPECT_TRUE(CreateFile("first"));
    EXPECT_EQ(ListFolder("."), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ListFolder(At("a")), (std::vector<std::string>{"b"}));
    EXPECT_FALSE(ChangeFolder(At("missing")));
    EXPECT_EQ(fs::path(CurrentFolder()), fs::canonical(deep));
}

TEST_F(Files, BytesIntsAndLinesRoundTrip) {
    ASSERT_TRUE(CreateFolder(root.string(), true));
    const std::string path = At("BZPrefs1B");
    StreamPtr out = WriteStream(path);
    ASSERT_TRUE(out);
    WriteLine(*out, "[BRZN]");
    WriteInt(*out, 1280);
    WriteInt(*out, -20);
    WriteInt(*out, INT32_MIN);
    WriteByte(*out, 255);
    WriteByte(*out, 256);  // low 8 bits
    WriteByte(*out, -1);
    CloseStream(out);
    CloseStream(out);  // closing twice does nothing
    EXPECT_FALSE(out);

    StreamPtr in = ReadStream(path);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Size(), 8 + 12 + 3);
    EXPECT_EQ(ReadLine(*in), "[BRZN]");
    EXPECT_EQ(ReadInt(*in), 1280);
    EXPECT_EQ(ReadInt(*in), -20);
    EXPECT_EQ(ReadInt(*in), INT32_MIN);
    EXPECT_EQ(ReadByte(*in), 255);
    EXPECT_EQ(ReadByte(*in), 0);
    EXPECT_FALSE(Eof(*in));
    EXPECT_EQ(ReadByte(*in), 255);
    EXPECT_TRUE(Eof(*in));
    EXPECT_EQ(ReadByte(*in), 0) << "past the end";
    EXPECT_EQ(ReadLine(*in), "");
}

TEST_F(Files, LinesEndAtLineFeedZeroOrEndOfFile) {
    ASSERT_TRUE(CreateFolder(root.string(), true));
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
        const char* what;
    };
    const Case cases[] = {
        {"[BRZN]\r\nX", {"[BRZN]", "X"}, "CR LF"},
        {"[BRZN]\nX", {"[BRZN]", "X"}, "LF"},
        {"[BRZN]", {"[BRZN]"}, "end of file"},
        {"", {""}, "empty file"},
        {"a\rb\r\n\r\nc", {"ab", "", "c"}, "stray CR dropped, empty line kept"},
        {std::string("ab\0cd", 5), {"ab", "cd"}, "zero byte"},
    };
    for (const auto& c : cases) {
        {
            StreamPtr out = WriteStream(At("lines"));
            ASSERT_TRUE(out);
            out->Write(c.bytes.data(), c.bytes.size());
        }
        StreamPtr in = ReadStream(At("lines"));
        ASSERT_TRUE(in) << c.what;
        for (const auto& want : c.lines) EXPECT_EQ(ReadLine(*in), want) << c.what;
        EXPECT_TRUE(Eof(*in)) << c.what;
    }
}

TEST_F(Files, WhatCannotBeOpenedGivesNoStream) {
    EXPECT_FALSE(ReadStream(At("missing")));
    EXPECT_FALSE(WriteStream(At("no/such/folder/file")));
    ASSERT_TRUE(CreateFolder(root.string(), true));
    EXPECT_FALSE(ReadStream(root.string())) << "a folder is not a file";
}

TEST(EmbeddedStreams, IncbinUrlsOpenReadOnlySeekableStreams) {
    static constexpr std::array<std::uint8_t, 6> kPop{'R', 'I', 'F', 'F', 0x36, 0x05};
    RegisterEmbeddedFile("Grafix/TestPop.wav", kPop);

    StreamPtr in = ReadStream("incbin::Grafix/TestPop.wav");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Size(), 6);
    char tag[4];
    ASSERT_EQ(in->Read(tag, 4), 4u);
    EXPECT_EQ(std::string(tag, 4), "RIFF");
    EXPECT_EQ(in->Write("x", 1), 0u);
    EXPECT_TRUE(in->Seek(4));
    EXPECT_EQ(ReadByte(*in), 0x36);
    EXPECT_FALSE(in->Seek(7));
    EXPECT_TRUE(in->Seek(0));
    EXPECT_EQ(ReadInt(*in), 0x46464952);

    EXPECT_FALSE(ReadStream("Incbin::Grafix/testpop.wav"));
    EXPECT_FALSE(WriteStream("Incbin::Grafix/TestPop.wav"));
    EXPECT_FALSE(WriteStream("Incbin::Grafix/New.wav"));
}

}  // namespace
