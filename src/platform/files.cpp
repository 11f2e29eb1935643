#include "platform/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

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
        const std::size_t n = std::min(count, bytes_.size() - position_);
        std::memcpy(into, bytes_.data() + position_, n);
        position_ += n;
        return n;
    }
    std::size_t Write(const void*, std::size_t) override { return 0; }
    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }
    std::int64_t Position() const override { return static_cast<std::int64_t>(position_); }
    bool Seek(std::int64_t position) override {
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
    FileStream(std::FILE* file, std::int64_t size) : file_(file), size_(size) {}
    std::size_t Read(void* into, std::size_t count) override {
        const std::size_t n = std::fread(into, 1, count, file_.get());
        position_ += static_cast<std::int64_t>(n);
        return n;
    }
    std::size_t Write(const void* from, std::size_t count) override {
        const std::size_t n = std::fwrite(from, 1, count, file_.get());
        position_ += static_cast<std::int64_t>(n);
        size_ = std::max(size_, position_);
        return n;
    }
    std::int64_t Size() const override { return size_; }
    std::int64_t Position() const override { return position_; }
    bool Seek(std::int64_t position) override {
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

StreamPtr OpenFile(std::string_view path, const char* mode) {
    std::FILE* file = std::fopen(std::string(path).c_str(), mode);
    if (!file) return nullptr;
    std::int64_t size = 0;
    if (mode[0] == 'r') {
        std::error_code error;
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
    fs::directory_iterator it(PathOf(path), error);
    if (error) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& entry : it) names.push_back(entry.path().filename().string());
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

StreamPtr ReadStream(std::string_view url) {
    if (const auto name = EmbeddedNameOfUrl(url)) {
        const auto bytes = EmbeddedFile(*name);
        if (bytes.empty()) return nullptr;
        return std::make_unique<MemoryStream>(bytes);
    }
    return OpenFile(url, "rb");
}

StreamPtr WriteStream(std::string_view path) {
    if (EmbeddedNameOfUrl(path)) return nullptr;
    return OpenFile(path, "wb");
}

bool CreateFile(std::string_view path) {
    return WriteStream(path) != nullptr;
}

void CloseStream(StreamPtr& stream) {
    stream.reset();
}

bool Eof(const Stream& stream) {
    return stream.Eof();
}

int ReadByte(Stream& stream) {
    std::uint8_t byte = 0;
    stream.Read(&byte, 1);
    return byte;
}

std::int32_t ReadInt(Stream& stream) {
    std::uint8_t b[4] = {};
    stream.Read(b, 4);
    return static_cast<std::int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) |
                                     (std::uint32_t{b[3]} << 24));
}

std::string ReadLine(Stream& stream) {
    std::string line;
    std::uint8_t byte = 0;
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
    const auto v = static_cast<std::uint32_t>(value);
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                               static_cast<std::uint8_t>(v >> 16),
                               static_cast<std::uint8_t>(v >> 24)};
    stream.Write(b, 4);
}

void WriteLine(Stream& stream, std::string_view text) {
    stream.Write(text.data(), text.size());
    stream.Write("\r\n", 2);
}
