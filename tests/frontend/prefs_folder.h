#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/state.h"
#include "frontend/settings_snapshot.h"

// A fresh settings folder for one test: XDG_CONFIG_HOME points at a new
// folder of the test's own, so no test ever reads or writes the player's
// real ~/.config, and the preferences globals start as at program load.
class PrefsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto base = std::filesystem::temp_directory_path();
        std::random_device seed;
        do {
            home_ = base / ("brezlin-prefs-" + std::to_string(seed()));
        } while (!std::filesystem::create_directory(home_));
        setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
        PutSettings(kStartSettings);
        Path.clear();
        Name = "BZprefs1A";
        Check.clear();
        Dirc = 0;
    }
    void TearDown() override {
        std::error_code error;
        // A test may have taken the write permission away.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home_, error)) {
            if (entry.is_directory()) {
                std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                             error);
            }
        }
        std::filesystem::remove_all(home_, error);
        unsetenv("XDG_CONFIG_HOME");
    }

    const std::filesystem::path& Home() const { return home_; }
    std::filesystem::path Folder() const { return home_ / "Pellomar"; }

    using Bytes = std::vector<std::uint8_t>;
    static Bytes Contents(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::filesystem::path& file, const Bytes& bytes) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // The names in the settings folder, sorted.
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    std::filesystem::path home_;
};
