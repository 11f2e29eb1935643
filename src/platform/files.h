#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Folders and byte streams: the preferences file, and the embedded pictures
// and sounds opened by "Incbin::" url.

// ---- Folders ----------------------------------------------------------------

// The names in a folder (without "." and ".."), sorted; nothing when there is
// no such folder.
std::optional<std::vector<std::string>> ListFolder(std::string_view path);

// Creates a folder, with every missing folder above it when withParents is
// set. True when the folder exists afterwards.
bool CreateFolder(std::string_view path, bool withParents);

// Makes a folder the current folder; false (and no change) when it cannot.
bool ChangeFolder(std::string_view path);
std::string CurrentFolder();

// Where this user's settings live: $XDG_CONFIG_HOME when it is an absolute
// path, else $HOME/.config; empty when neither is known.
std::string UserSettingsFolder();

// Creates a folder, with every missing folder above it, that only its owner
// may read or enter (mode 0700); a folder that exists already keeps its mode.
// True when the folder exists afterwards.
bool CreatePrivateFolder(std::string_view path);

// ---- Streams ----------------------------------------------------------------

class Stream {
  public:
    virtual ~Stream() = default;
    // Reads up to `count` bytes and returns how many it read; fewer at the end.
    virtual std::size_t Read(void* into, std::size_t count) = 0;
    // Writes `count` bytes and returns how many were written (0 when read-only).
    virtual std::size_t Write(const void* from, std::size_t count) = 0;
    virtual std::int64_t Size() const = 0;
    virtual std::int64_t Position() const = 0;
    virtual bool Seek(std::int64_t position) = 0;
    bool Eof() const { return Position() >= Size(); }
};

// A stream is closed when its owner lets it go; giving a StreamPtr another
// stream closes the one it held.
using StreamPtr = std::unique_ptr<Stream>;

// Opens a file, or an "Incbin::" url (read-only, seekable), for reading;
// nullptr when there is nothing to open.
StreamPtr ReadStream(std::string_view url);

// Creates a file, or empties an existing one, for writing; nullptr when it
// cannot be opened and for every "Incbin::" url.
StreamPtr WriteStream(std::string_view path);

// Creates an empty file (emptying an existing one); true on success.
bool CreateFile(std::string_view path);

// Creates an empty file only where nothing of that name exists, so an
// existing file is never emptied; true when it created one.
bool CreateNewFile(std::string_view path);

// Opens a new file beside `path` for writing. CommitStream then puts it in
// place of `path` whole; until then, and whenever a write, the commit or the
// program fails, `path` keeps its old content. Closing the stream without a
// commit removes the new file. nullptr when the new file cannot be made.
StreamPtr ReplaceStream(std::string_view path);

// For a stream from ReplaceStream: flushes it to the disk, renames it over
// its file and closes it. False, with the old file untouched and the new one
// removed, when any write, the flush or the rename failed. Any other stream
// is closed and gives false.
bool CommitStream(StreamPtr& stream);

// Closes the stream; does nothing when it is closed already.
void CloseStream(StreamPtr& stream);

bool Eof(const Stream& stream);

// One byte, 0 to 255; 0 past the end.
int ReadByte(Stream& stream);
// Four bytes, least significant first; missing bytes past the end count as 0.
std::int32_t ReadInt(Stream& stream);
// Bytes up to a line feed, a zero byte or the end; carriage returns are left
// out, one character per byte. At the end it returns what it has.
std::string ReadLine(Stream& stream);

void WriteByte(Stream& stream, int value);              // the low 8 bits
void WriteInt(Stream& stream, std::int32_t value);      // little-endian
void WriteLine(Stream& stream, std::string_view text);  // then CR LF
