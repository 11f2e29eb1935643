/*
 * Tests the preferences start and save sequence inside the private settings folder that
 * PrefsFolder makes for each test. Start runs InitBZprefs and then ReadBZprefs. Restart first puts
 * back the start values, an empty Path and the default Name, as a new run of the program would.
 * RecordOf builds the expected bytes of a save. KeptEnvironment and FileSizeLimit put an
 * environment variable or the file-size limit back when they go out of scope. The two save helpers
 * run in forked death-test children, so a failed privilege drop or a SIGXFSZ ends only the child.
 */
#include "frontend/prefs.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "core/state.h"
#include "frontend/prefs_folder.h"
#include "frontend/settings_record.h"
#include "frontend/settings_snapshot.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A record as SAVE writes it, of the start values with the given size.
Bytes RecordOf(std::int32_t width, std::int32_t height) {
    // The caller's settings are kept and put back afterwards, so building an expected record never
    // changes the state of the test that asks for it.
    const SettingsSnapshot kept = TakeSettings();
    PutSettings(kStartSettings);
    GW = width;
    GH = height;
    // With 1280 by 800, the save test finds the width and height as little-endian 32-bit values at
    // bytes 8 to 15.
    Bytes bytes = SettingsRecordBytes();
    PutSettings(kept);
    return bytes;
}

Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

fs::perms ModeOf(const fs::path& path) {
    // Only the permission bits are kept, so a comparison with owner_all ignores the file-type
    // bits.
    return fs::status(path).permissions() & fs::perms::mask;
}

// Environment variables put back as they were when the test ends.
class KeptEnvironment {
  public:
    explicit KeptEnvironment(const char* name) : name_(name) {
        // An unset variable leaves value_ empty, so the destructor unsets it again instead of
        // setting it to an empty string.
        if (const char* value = std::getenv(name)) value_ = value;
    }
    ~KeptEnvironment() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // The pointer is held, not copied, so the string it points to must outlive the guard.
    const char* name_;
    std::optional<std::string> value_;
};

// Lets files grow to `bytes` at most, as a full disk would, until it ends.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &kept_);
        rlimit limit = kept_;
        // Only the soft limit is lowered and the hard limit is left as it was, so the destructor
        // can raise it back without privilege.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &kept_); }

  private:
    rlimit kept_{};
};

// Saves with room for 20 bytes only, leaving the system's answer to a file
// that outgrows it as it is: the end of the program, with no core file.
void SaveOnAFullDisk() {
    const rlimit noCore{0, 0};
    // Without this, the child killed by SIGXFSZ would dump core, because the signal's default
    // action includes a core dump.
    setrlimit(RLIMIT_CORE, &noCore);
    const FileSizeLimit full(20);
    WritBZprefs();
    // This line is reached only if the save never outgrew the limit; exit code 0 then fails the
    // test, which expects death by SIGXFSZ.
    std::exit(0);
}

// Root writes into read-only folders, so a save as root drops to an ordinary
// user first; the answer comes back as the exit code.
[[noreturn]] void SaveAsAnOrdinaryUser() {
    constexpr uid_t kNobody = 65534;
    // A process that is not root saves as it is. A failed drop exits with 2, which is neither of
    // the save's own answers.
    if (geteuid() == 0 && setresuid(kNobody, kNobody, kNobody) != 0) std::exit(2);
    // The exit code is inverted: 0 means WritBZprefs returned false, which is what the calling
    // test expects.
    std::exit(WritBZprefs() ? 1 : 0);
}

class Prefs : public PrefsFolder {
  protected:
    void Start() {
        InitBZprefs();
        ReadBZprefs();
    }
    // A new run of the program: start values, then the start sequence.
    void Restart() {
        // These are the same resets as in PrefsFolder::SetUp, so the files are read as a new
        // process would read them, not on top of the previous run's values.
        PutSettings(kStartSettings);
        Path.clear();
        Name = "BZprefs1A";
        Start();
    }
};

TEST_F(Prefs, TheFirstRunMakesAFolderForItsOwnerOnlyAndBothCandidatesEmpty) {
    const fs::path config = Home() / "new" / "config";
    // This folder lies two levels below Home and does not exist yet, so every missing parent must
    // be created.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Start();

    const fs::path folder = config / "Pellomar";
    EXPECT_EQ(Path, folder.string() + "/");
    for (const fs::path& made : {Home() / "new", config, folder}) {
        ASSERT_TRUE(fs::is_directory(made)) << made;
        EXPECT_EQ(ModeOf(made), fs::perms::owner_all) << made;
    }
    EXPECT_EQ(Contents(folder / "BZPrefs1B"), Bytes{});
    EXPECT_EQ(Contents(folder / "BZPrefs1A"), Bytes{});
    EXPECT_TRUE(fs::exists(folder / "BZPrefs1A"));
    EXPECT_EQ(Name, "BZprefs1A");
    EXPECT_EQ(TakeSettings(), kStartSettings);
}

TEST_F(Prefs, TheFolderIsUnderHomeWhenXdgConfigHomeIsNotAnAbsolutePath) {
    const KeptEnvironment home("HOME");
    // Both a relative path and an empty value are ignored in favour of HOME/.config.
    for (const char* config : {"relative/config", ""}) {
        Path.clear();
        setenv("XDG_CONFIG_HOME", config, 1);
        setenv("HOME", Home().c_str(), 1);
        InitBZprefs();
        EXPECT_EQ(Path, (Home() / ".config" / "Pellomar").string() + "/") << config;
        EXPECT_TRUE(fs::exists(Home() / ".config" / "Pellomar" / "BZPrefs1B")) << config;
    }
    // The relative path must not have been created under the working folder either.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(Prefs, WithoutAnyKnownHomeNothingIsReadOrWrittenAnywhere) {
    const KeptEnvironment home("HOME");
    const fs::path startFolder = fs::current_path();
    // With Home as the working folder, any file written relative to it shows up in the count
    // below.
    fs::current_path(Home());
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", "not/absolute", 1);
    // A valid record in the working folder that the start must not read.
    Put(Home() / "BZprefs1A", RecordOf(1280, 800));

    Start();
    EXPECT_EQ(TakeSettings(), kStartSettings);
    GW = 1920;
    EXPECT_FALSE(WritBZprefs());
    EXPECT_EQ(SavedSettingsFile(), "");
    EXPECT_EQ(Listing(), std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), {}), 1) << "only the file put there";
    fs::current_path(startFolder);
}

TEST_F(Prefs, TheFirstTaggedCandidateIsReadInItsOwnLayout) {
    // A legacy file longer than its layout: its sensitivities must not be read.
    Bytes legacy = RecordOf(1024, 768);
    // Byte 39 is set to 9, but read in the legacy layout it must be ignored, so Kkeyrp stays at 4
    // in every probe.
    legacy[39] = 9;
    struct Probe {
        const char* what;
        std::optional<Bytes> current, old;
        const char* name;
        std::int32_t width;
        Byte keys;
    };
    // Tags are matched exactly: a lowercase tag or a leading space counts as untagged, so Name
    // keeps its start value and GW stays 0.
    const Probe probes[] = {
        {"both tagged", RecordOf(1280, 800), legacy, "BZPrefs1B", 1280, 4},
        {"current empty", Bytes{}, legacy, "BZPrefs1A", 1024, 4},
        {"current untagged", Text("hello\n"), legacy, "BZPrefs1A", 1024, 4},
        {"only the current", RecordOf(1280, 800), std::nullopt, "BZPrefs1B", 1280, 4},
        {"neither tagged", Text("[brzn]\r\n"), Text(" [BRZN]\n"), "BZprefs1A", 0, 4},
        {"only the legacy", std::nullopt, legacy, "BZPrefs1A", 1024, 4},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        // The folder is made afresh for each probe, so no file from the previous probe carries
        // over.
        fs::remove_all(Folder());
        fs::create_directory(Folder());
        if (p.current) Put(Folder() / "BZPrefs1B", *p.current);
        if (p.old) Put(Folder() / "BZPrefs1A", *p.old);
        Restart();
        EXPECT_EQ(Name, p.name);
        EXPECT_EQ(GW, p.width);
        EXPECT_EQ(Kkeyrp, p.keys);
        // A file that exists is never changed by the start.
        if (p.current) {
            EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), *p.current);
        }
        if (p.old) {
            EXPECT_EQ(Contents(Folder() / "BZPrefs1A"), *p.old);
        }
    }
}

TEST_F(Prefs, SaveWritesTheWorkedExampleAndTheNextRunReadsItBack) {
    Start();
    GW = 1280;
    GH = 800;
    ASSERT_TRUE(WritBZprefs());
    const Bytes written = Contents(Folder() / "BZPrefs1B");
    EXPECT_EQ(written, RecordOf(1280, 800));
    // 1280 is 0x500 and 800 is 0x320, stored low byte first after the 8-byte tag line.
    EXPECT_EQ(Bytes(written.begin() + 8, written.begin() + 16),
              (Bytes{0x00, 0x05, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00}));
    EXPECT_EQ(SavedSettingsFile(), (Folder() / "BZPrefs1B").string());
    // A successful save leaves no temporary file behind.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"BZPrefs1A", "BZPrefs1B"}))
        << "nothing is left beside the file";

    Restart();
    EXPECT_EQ(Name, "BZPrefs1B");
    EXPECT_EQ(GW, 1280);
    EXPECT_EQ(GH, 800);

    // A run that read the legacy file saves the current one all the same.
    Put(Folder() / "BZPrefs1B", Bytes{});
    Put(Folder() / "BZPrefs1A", RecordOf(1024, 768));
    Restart();
    ASSERT_EQ(Name, "BZPrefs1A");
    SCORE = 550;
    Kmouse = 6;
    ASSERT_TRUE(WritBZprefs());
    Restart();
    EXPECT_EQ(Name, "BZPrefs1B");
    EXPECT_EQ(GW, 1024);
    EXPECT_EQ(SCORE, 550);
    EXPECT_EQ(Kmouse, 6);
    EXPECT_EQ(Contents(Folder() / "BZPrefs1A"), RecordOf(1024, 768)) << "never written";
}

TEST_F(Prefs, BadFilesLeaveTheStartValuesAndAreNotTouched) {
    // A fixed seed gives the same random files on every run.
    std::mt19937 random(27);
    auto randomBytes = [&](std::size_t count) {
        Bytes bytes(count);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
        return bytes;
    };
    Bytes truncated = RecordOf(1280, 800);
    // The record is cut short at 45 bytes.
    truncated.resize(45);
    Bytes runOn = Text("[BRZN]");
    runOn.resize(1 << 20, 'x');
    Bytes oversized = Text("[BRZN]");
    // A megabyte of carriage returns comes between the tag and its line end, followed by valid
    // fields; the start must still be left on start values.
    oversized.insert(oversized.end(), 1 << 20, '\r');
    oversized.push_back('\n');
    const Bytes fields = RecordOf(1280, 800);
    oversized.insert(oversized.end(), fields.begin() + 8, fields.end());
    struct Bad {
        const char* what;
        Bytes bytes;
    };
    const Bad bads[] = {
        {"empty", {}},
        {"truncated", truncated},
        {"tag line only", Text("[BRZN]\r\n")},
        {"a megabyte without a line end", runOn},
        {"a megabyte of carriage returns in the tag line", oversized},
        {"random bytes", randomBytes(46)},
        {"a megabyte of random bytes", randomBytes(1 << 20)},
    };
    for (const Bad& b : bads) {
        SCOPED_TRACE(b.what);
        fs::remove_all(Folder());
        fs::create_directory(Folder());
        Put(Folder() / "BZPrefs1B", b.bytes);
        Restart();
        EXPECT_EQ(TakeSettings(), kStartSettings);
        EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), b.bytes);
        // A failed read leaves nothing in the folder but the two candidates.
        for (const std::string& name : Listing()) {
            EXPECT_TRUE(name == "BZPrefs1A" || name == "BZPrefs1B") << name;
        }
    }
}

TEST_F(Prefs, AFileWhereTheFolderShouldBeLeavesTheGameOnStartValues) {
    // A plain file sits at the folder's path, so InitBZprefs cannot make the folder there.
    Put(Folder(), RecordOf(1280, 800));
    Start();
    EXPECT_EQ(TakeSettings(), kStartSettings);
    GW = 1920;
    EXPECT_FALSE(WritBZprefs());
    EXPECT_EQ(Contents(Folder()), RecordOf(1280, 800));
    // The save created nothing else under Home.
    EXPECT_EQ(std::distance(fs::directory_iterator(Home()), {}), 1);
}

TEST_F(Prefs, AFolderThatCannotBeWrittenFailsSaveAndKeepsTheOldFile) {
    Start();
    GW = 1280;
    ASSERT_TRUE(WritBZprefs());
    const Bytes saved = Contents(Folder() / "BZPrefs1B");
    // Only read and search are allowed, so the folder cannot take new files.
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    GW = 1920;
    // The fast style forks without re-executing the binary, so the child keeps this test's folder
    // and globals.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(SaveAsAnOrdinaryUser(), ::testing::ExitedWithCode(0), "");
    // The failed save left the previously saved file byte for byte.
    EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), saved);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"BZPrefs1A", "BZPrefs1B"}));
}

TEST_F(Prefs, ASaveThatRunsOutOfDiskKeepsTheOldFileWhole) {
    Start();
    GW = 1280;
    GH = 800;
    ASSERT_TRUE(WritBZprefs());
    GW = 1920;
    GH = 1080;
    {
        // Ignoring SIGXFSZ turns the oversized write into a write error that WritBZprefs reports
        // as false, instead of the signal ending the test process.
        const auto kept = std::signal(SIGXFSZ, SIG_IGN);
        const FileSizeLimit full(20);
        EXPECT_FALSE(WritBZprefs());
        std::signal(SIGXFSZ, kept);
    }
    // The file from the first save survives whole, and no partial file is left beside it.
    EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), RecordOf(1280, 800));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"BZPrefs1A", "BZPrefs1B"}));
    // The same settings save once there is room again, so the failure left nothing that blocks a
    // later save.
    EXPECT_TRUE(WritBZprefs()) << "with room again";
    EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), RecordOf(1920, 1080));
}

TEST_F(Prefs, ASaveKilledBeforeTheRenameLeavesTheOldFileWhole) {
    Start();
    GW = 1280;
    GH = 800;
    ASSERT_TRUE(WritBZprefs());
    GW = 1920;
    // The system ends the program when a file outgrows the limit: here in
    // the middle of the save, after some of the new bytes were written.
    // The child must share this test's folder, so it is forked, not started
    // afresh.
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(SaveOnAFullDisk(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Contents(Folder() / "BZPrefs1B"), RecordOf(1280, 800));
    // What the save had written when it was stopped is left beside the file.
    const std::vector<std::string> names = Listing();
    // There are three names: the two candidates and the partial file, which sorts last because its
    // name begins with BZPrefs1B and a dot.
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[2].rfind("BZPrefs1B.", 0), 0u) << names[2];
    // The partial file holds exactly the 20 bytes the limit allowed.
    EXPECT_EQ(fs::file_size(Folder() / names[2]), 20u);
    // The next run still reads the old, whole file and ignores the partial one.
    Restart();
    EXPECT_EQ(GW, 1280);
    EXPECT_EQ(GH, 800);
}

}  // namespace
