/*
 * Folders and byte streams, built on std::filesystem and POSIX calls. Three streams sit behind
 * Stream: MemoryStream reads embedded bytes, FileStream wraps a stdio file, and ReplacingStream
 * writes a mkstemp temporary that Commit renames over its target. ReadStream, WriteStream and
 * ReplaceStream choose by whether the path is an incbin url, and writing to one is refused. A
 * ReplaceStream result must go through CommitStream; dropping it removes the temporary. The byte,
 * int and line helpers work on any Stream, with little-endian ints and CR LF lines.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "platform/embedded.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOf(std::string_view path) {
    return fs::path(std::string(path));
}

// A read-only view of bytes that live elsewhere for the whole run.
class MemoryStream final : public Stream {
  public:
    explicit MemoryStream(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::size_t Read(void* into, std::size_t count) override {
        // Seek keeps position_ within size, so the subtraction cannot wrap: with 10 bytes at
        // position 8, a read of 5 gives 2.
        const std::size_t n = std::min(count, bytes_.size() - position_);
        std::memcpy(into, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    bool Seek(std::int64_t position) override {
        // Position equal to Size is allowed; Read there returns 0.
        if (position < 0 || position > Size()) return false;
        position_ = static_cast<std::size_t>(position);
        return true;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

class FileStream final : public Stream {
  public:
    // The caller passes the file's length when reading and 0 when writing.
    FileStream(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
    std::size_t Read(void* into, std::size_t count) override {
        const std::size_t n = std::fread(into, 1, count, file_.get());
        position_ += static_cast<std::int64_t>(n);
        return n;
    }
    std::size_t Write(const void* from, std::size_t count) override {
        const std::size_t n = std::fwrite(from, 1, count, file_.get());
        position_ += static_cast<std::int64_t>(n);
        // Size follows the furthest byte written: writing 4 bytes from 0 gives 4, then seeking to
        // 2 and writing 1 leaves it at 4.
        size_ = std::max(size_, position_);
        return n;
    }
    std::int64_t Size() const override { return size_; }
    std::int64_t Position() const override { return position_; }
    bool Seek(std::int64_t position) override {
        // On failure position_ keeps its old value.
        if (position < 0 || std::fseek(file_.get(), static_cast<long>(position), SEEK_SET) != 0) {
            return false;
        }
        position_ = position;
        return true;
    }

  private:
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::int64_t size_;
    std::int64_t position_ = 0;
};

// Writes a new file beside its target and renames it over the target only
// once every byte has reached the disk, so the target is never seen torn.
class ReplacingStream final : public Stream {
  public:
    ReplacingStream(std::FILE* file, std::string temporary, std::string target)
        : file_(file), temporary_(std::move(temporary)), target_(std::move(target)) {}
    // Reached with file_ set only when Commit never ran, so the temporary is removed and the
    // target is left untouched.
    ~ReplacingStream() override {
        if (file_) {
            std::fclose(file_);
            ::unlink(temporary_.c_str());
        }
    }
    std::size_t Read(void*, std::size_t) override { return 0; }
    std::size_t Write(const void* from, std::size_t count) override {
        const std::size_t n = std::fwrite(from, 1, count, file_);
        // A short write marks the whole stream as failed, so Commit refuses to rename even if
        // later writes succeed.
        if (n < count) failed_ = true;
        position_ += static_cast<std::int64_t>(n);
        return n;
    }
    std::int64_t Size() const override { return position_; }
    std::int64_t Position() const override { return position_; }
    bool Seek(std::int64_t) override { return false; }

    bool Commit() {
        // The data is flushed to the kernel, then synced to disk before any rename, so the target
        // is never replaced by bytes not yet on disk. A failed stream skips both steps.
        bool ok = !failed_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
        // fclose runs even when ok is already false, and its own failure counts too.
        ok = std::fclose(file_) == 0 && ok;
        // Cleared so the destructor neither closes again nor unlinks.
        file_ = nullptr;
        // On any failure the temporary is removed and the target keeps its old content.
        if (!ok || std::rename(temporary_.c_str(), target_.c_str()) != 0) {
            ::unlink(temporary_.c_str());
            return false;
        }
        SyncFolderOf(target_);
        return true;
    }

  private:
    // The rename itself reaches the disk only with its folder.
    static void SyncFolderOf(const std::string& path) {
        // A bare name such as "prefs.ini" has an empty parent, so the current folder is synced.
        const fs::path folder = fs::path(path).parent_path();
        const int fd =
            ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // A folder that cannot be opened still leaves the commit true, because the rename has
        // happened.
        if (fd < 0) return;
        ::fsync(fd);
        ::close(fd);
    }

    std::FILE* file_;
    std::string temporary_;
    std::string target_;
    bool failed_ = false;
    std::int64_t position_ = 0;
};

bool AbsolutePath(const char* path) {
    return path != nullptr && path[0] == '/';
}

StreamPtr OpenFile(std::string_view path, const char* mode) {
    std::FILE* file = std::fopen(std::string(path).c_str(), mode);
    if (!file) return nullptr;
    std::int64_t size = 0;
    // Only read modes learn a size. "wb" empties the file, so 0 is right there.
    if (mode[0] == 'r') {
        std::error_code error;
        // file_size fails on a folder, which is how one is turned away here.
        const auto length = fs::file_size(PathOf(path), error);
        if (error) {
            std::fclose(file);  // a folder opens with fopen but is no file
            return nullptr;
        }
        size = static_cast<std::int64_t>(length);
    }
    return std::make_unique<FileStream>(file, size);
}

}  // namespace

std::optional<std::vector<std::string>> ListFolder(std::string_view path) {
    std::error_code error;
    // No readable folder gives nothing, unlike an empty folder, which gives an empty list.
    fs::directory_iterator it(PathOf(path), error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
    // Sorting makes the order independent of the file system.
    std::sort(names.begin(), names.end());
    return names;
}

bool CreateFolder(std::string_view path, bool withParents) {
    std::error_code error;
    if (withParents) {
        fs::create_directories(PathOf(path), error);
    } else {
        fs::create_directory(PathOf(path), error);
    }
    // Creation errors are ignored; the final test decides, so an existing folder counts as success
    // and a file of that name gives false.
    return fs::is_directory(PathOf(path), error);
}

bool ChangeFolder(std::string_view path) {
    std::error_code error;
    fs::current_path(PathOf(path), error);
    return !error;
}

std::string CurrentFolder() {
    std::error_code error;
    return fs::current_path(error).string();
}

std::string UserSettingsFolder() {
    const char* settings = std::getenv("XDG_CONFIG_HOME");
    // The variable is used as it stands, without "/.config" added.
    if (AbsolutePath(settings)) return settings;
    const char* home = std::getenv("HOME");
    if (AbsolutePath(home)) return std::string(home) + "/.config";
    return {};
}

bool CreatePrivateFolder(std::string_view path) {
    std::error_code error;
    const fs::path folder = PathOf(path);
    fs::path upTo;
    // For "/a/b" the parts are "/", "a" and "b", so upTo becomes "/", "/a" and "/a/b". The empty
    // part left by a trailing slash is skipped.
    for (const fs::path& part : folder) {
        upTo /= part;
        if (part.empty()) continue;
        // A folder that exists (or a name taken by a file) fails with EEXIST
        // and is settled by the test at the end.
        if (::mkdir(upTo.c_str(), 0700) != 0 && errno != EEXIST && !fs::is_directory(upTo, error)) {
            return false;
        }
    }
    // Catches a file that holds the name of any folder on the way.
    return fs::is_directory(folder, error);
}

StreamPtr ReadStream(std::string_view url) {
    // Incbin urls never reach the file system; an unknown name, or a registered file with no
    // bytes, gives nullptr.
    if (const auto name = EmbeddedNameOfUrl(url)) {
        const auto bytes = EmbeddedFile(*name);
        if (bytes.empty()) return nullptr;
        return std::make_unique<MemoryStream>(bytes);
    }
    return OpenFile(url, "rb");
}

StreamPtr WriteStream(std::string_view path) {
    // Every incbin url is refused, even one naming no registered file.
    if (EmbeddedNameOfUrl(path)) return nullptr;
    return OpenFile(path, "wb");
}

bool CreateFile(std::string_view path) {
    return WriteStream(path) != nullptr;
}

bool CreateNewFile(std::string_view path) {
    if (EmbeddedNameOfUrl(path)) return false;
    // O_EXCL makes creation fail when any entry of that name exists, a symlink included; the new
    // file is owner-only (0600).
    const int fd = ::open(std::string(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

StreamPtr ReplaceStream(std::string_view path) {
    if (EmbeddedNameOfUrl(path)) return nullptr;
    // mkstemp replaces the six X with unique characters and creates the file. It sits in the
    // target's folder, so the later rename does not cross file systems.
    std::string temporary = std::string(path) + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return nullptr;
    // On failure the descriptor is still this code's to close, along with the temporary.
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return nullptr;
    }
    return std::make_unique<ReplacingStream>(file, std::move(temporary), std::string(path));
}

bool CommitStream(StreamPtr& stream) {
    // Any other stream gives null here, and so false, but is still closed below.
    auto* replacing = dynamic_cast<ReplacingStream*>(stream.get());
    const bool committed = replacing && replacing->Commit();
    stream.reset();
    return committed;
}

void CloseStream(StreamPtr& stream) {
    stream.reset();
}

bool Eof(const Stream& stream) {
    return stream.Eof();
}

int ReadByte(Stream& stream) {
    // Preset to 0, so a read past the end returns 0.
    std::uint8_t byte = 0;
    stream.Read(&byte, 1);
    return byte;
}

std::int32_t ReadInt(Stream& stream) {
    // Zeroed so missing bytes count as 0. b[3] is widened so that shifting 128 or more by 24 stays
    // unsigned: bytes 01 00 00 80 give -2147483647.
    std::uint8_t b[4] = {};
    stream.Read(b, 4);
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                     (std::uint32_t{b[3]} << 24));
}

std::string ReadLine(Stream& stream) {
    std::string line;
    std::uint8_t byte = 0;
    // The terminator is consumed but not kept, and a CR is dropped anywhere in the line: "ab\r\n"
    // gives "ab".
    while (stream.Read(&byte, 1) == 1 && byte != '\n' && byte != 0) {
        if (byte != '\r') line.push_back(static_cast<char>(byte));
    }
    return line;
}

void WriteByte(Stream& stream, int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    stream.Write(&byte, 1);
}

void WriteInt(Stream& stream, std::int32_t value) {
    // Shifts on the unsigned value are well defined for negatives: -1 writes FF FF FF FF.
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    stream.Write(b, 4);
}

void WriteLine(Stream& stream, std::string_view text) {
    stream.Write(text.data(), text.size());
    // ReadLine drops the CR and stops at the LF, so a line written here reads back as the text.
    stream.Write("\r\n", 2);
}
