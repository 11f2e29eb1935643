/*
 * Checks the file layer on a scratch folder per test: folders, binary and line I/O through
 * streams, exclusive creation, private folders and streams that replace a file only on commit. It
 * also covers the settings-folder rule from the environment and read-only streams over embedded
 * files. The fixture names the folder from the random seed and test name and removes it before and
 * after each test.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/embedded.h"

namespace fs = std::filesystem;

namespace {

class Files : public ::testing::Test {
  protected:
    fs::path root;
    fs::path startFolder;
    void SetUp() override {
        startFolder = fs::current_path();
        // remove_all first clears any leftovers, so each test starts from nothing.
        root =
            fs::temp_directory_path() /
            ("brezlin_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
    }
    void TearDown() override {
        // The working folder is restored before removal, since ChangeFolder may have moved into
        // the folder being deleted.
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
    // Names come back sorted, not in creation order: "second" was made first.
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
    // Values keep their low 8 bits: 256 stores 0 and -1 stores 255.
    WriteByte(*out, 256);  // low 8 bits
    WriteByte(*out, -1);
    CloseStream(out);
    CloseStream(out);  // closing twice does nothing
    // CloseStream resets the pointer, which is why the second close does nothing.
    EXPECT_FALSE(out);

    StreamPtr in = ReadStream(path);
    ASSERT_TRUE(in);
    // "[BRZN]" plus CR LF is 8 bytes, three 4-byte ints make 12, and three single bytes follow:
    // 23.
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
    // Reads past the end yield zero and an empty line rather than failing.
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
            // The write stream lives only in this block, so it is destroyed before the file is
            // read back.
            StreamPtr out = WriteStream(At("lines"));
            ASSERT_TRUE(out);
            out->Write(c.bytes.data(), c.bytes.size());
        }
        StreamPtr in = ReadStream(At("lines"));
        ASSERT_TRUE(in) << c.what;
        for (const auto& want : c.lines) EXPECT_EQ(ReadLine(*in), want) << c.what;
        // After the expected lines the stream must be at its end, so no extra empty line remains.
        EXPECT_TRUE(Eof(*in)) << c.what;
    }
}

TEST_F(Files, WhatCannotBeOpenedGivesNoStream) {
    EXPECT_FALSE(ReadStream(At("missing")));
    EXPECT_FALSE(WriteStream(At("no/such/folder/file")));
    ASSERT_TRUE(CreateFolder(root.string(), true));
    EXPECT_FALSE(ReadStream(root.string())) << "a folder is not a file";
}

TEST_F(Files, PrivateFoldersAreMadeForTheirOwnerOnlyAndExistingOnesKeepTheirMode) {
    const fs::path deep = root / "a" / "b";
    // A trailing slash is accepted, and each level it has to make, root included, gets owner-only
    // read, write and execute.
    ASSERT_TRUE(CreatePrivateFolder(deep.string() + "/"));
    for (const fs::path& made : {root, root / "a", deep}) {
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::mask, fs::perms::owner_all) << made;
    }
    const fs::path shared = root / "shared";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // An existing folder counts as success and keeps its mode.
    EXPECT_TRUE(CreatePrivateFolder(shared.string()));
    EXPECT_EQ(fs::status(shared).permissions() & fs::perms::mask,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);

    std::ofstream(root / "file") << "x";
    // A file in the way fails, both at the path itself and as a parent.
    EXPECT_FALSE(CreatePrivateFolder((root / "file").string()));
    EXPECT_FALSE(CreatePrivateFolder((root / "file" / "below").string()));
}

TEST_F(Files, ANewFileIsMadeOnlyWhereNothingIsInTheWay) {
    ASSERT_TRUE(CreateFolder(root.string(), true));
    std::ofstream(At("kept")) << "content";
    // An existing file is neither replaced nor truncated: it keeps the 7 bytes of "content".
    EXPECT_FALSE(CreateNewFile(At("kept")));
    EXPECT_EQ(fs::file_size(At("kept")), 7u);
    EXPECT_FALSE(CreateNewFile(root.string()));
    EXPECT_TRUE(CreateNewFile(At("new")));
    EXPECT_EQ(fs::file_size(At("new")), 0u);
    EXPECT_FALSE(CreateNewFile(At("missing/new")));
}

TEST_F(Files, AReplacingStreamTakesTheFilesPlaceOnlyWhenCommitted) {
    ASSERT_TRUE(CreateFolder(root.string(), true));
    const std::string target = At("settings");
    std::ofstream(target) << "old";
    auto contents = [&] {
        std::ifstream in(target, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto names = [&] { return *ListFolder(root.string()); };

    StreamPtr dropped = ReplaceStream(target);
    ASSERT_TRUE(dropped);
    WriteLine(*dropped, "new");
    // Before commit the output goes to a second file in the same folder.
    EXPECT_EQ(names().size(), 2u) << "the new file waits beside the old one";
    // Closing without commit removes that file and leaves the old contents.
    CloseStream(dropped);
    EXPECT_EQ(contents(), "old");
    EXPECT_EQ(names(), std::vector<std::string>{"settings"});

    StreamPtr replacing = ReplaceStream(target);
    ASSERT_TRUE(replacing);
    WriteLine(*replacing, "new");
    EXPECT_EQ(contents(), "old");
    EXPECT_TRUE(CommitStream(replacing));
    EXPECT_FALSE(replacing);
    // WriteLine ends lines with CR LF.
    EXPECT_EQ(contents(), "new\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"settings"});

    StreamPtr plain = WriteStream(At("plain"));
    // Committing a plain stream fails but still closes it.
    EXPECT_FALSE(CommitStream(plain)) << "only a replacing stream commits";
    EXPECT_FALSE(plain);
    EXPECT_FALSE(ReplaceStream(At("missing/settings")));
    // Incbin URLs are read-only, so they cannot be replaced.
    EXPECT_FALSE(ReplaceStream("Incbin::Grafix/Title.png"));
}

TEST(UserSettings, TheFolderIsXdgConfigHomeWhenAbsoluteElseUnderHome) {
    struct Case {
        const char* config;
        const char* home;
        const char* want;
    };
    // A relative or empty XDG_CONFIG_HOME falls back to HOME/.config, and a relative or missing
    // HOME yields an empty string.
    const Case cases[] = {
        {"/cfg", "/home/pilot", "/cfg"},
        {"cfg", "/home/pilot", "/home/pilot/.config"},
        {"", "/home/pilot", "/home/pilot/.config"},
        {nullptr, "/home/pilot", "/home/pilot/.config"},
        {nullptr, "home/pilot", ""},
        {nullptr, nullptr, ""},
    };
    // The environment is process-wide, so current values are saved and put back at the end.
    // EXPECT_EQ does not return early, so that runs even after a failure.
    std::optional<std::string> keptConfig, keptHome;
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) keptConfig = v;
    if (const char* v = std::getenv("HOME")) keptHome = v;
    auto set = [](const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        EXPECT_EQ(UserSettingsFolder(), c.want)
            << (c.config ? c.config : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
    set("XDG_CONFIG_HOME", keptConfig ? keptConfig->c_str() : nullptr);
    set("HOME", keptHome ? keptHome->c_str() : nullptr);
}

TEST(EmbeddedStreams, IncbinUrlsOpenReadOnlySeekableStreams) {
    static constexpr std::array<std::uint8_t, 6> kPop{'R', 'I', 'F', 'F', 0x36, 0x05};
    // Registered within the test itself, as this suite has no setup.
    RegisterEmbeddedFile("Grafix/TestPop.wav", kPop);

    StreamPtr in = ReadStream("incbin::Grafix/TestPop.wav");
    ASSERT_TRUE(in);
    EXPECT_EQ(in->Size(), 6);
    char tag[4];
    ASSERT_EQ(in->Read(tag, 4), 4u);
    EXPECT_EQ(std::string(tag, 4), "RIFF");
    // Write returns 0 because the embedded stream is read-only.
    EXPECT_EQ(in->Write("x", 1), 0u);
    EXPECT_TRUE(in->Seek(4));
    EXPECT_EQ(ReadByte(*in), 0x36);
    // Seeking beyond the 6 bytes fails and the stream stays usable.
    EXPECT_FALSE(in->Seek(7));
    EXPECT_TRUE(in->Seek(0));
    // ReadInt takes bytes least significant first: 'R', 'I', 'F', 'F' are 0x52, 0x49, 0x46, 0x46,
    // giving 0x46464952.
    EXPECT_EQ(ReadInt(*in), 0x46464952);

    // Path case matters for streams too, and Incbin URLs refuse write streams whether or not the
    // file exists.
    EXPECT_FALSE(ReadStream("Incbin::Grafix/testpop.wav"));
    EXPECT_FALSE(WriteStream("Incbin::Grafix/TestPop.wav"));
    EXPECT_FALSE(WriteStream("Incbin::Grafix/New.wav"));
}

}  // namespace
