#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace platform {

struct FileRead {
  enum class Status {
    Ok,
    Missing,  // no entry of that name
    Failed,   // it exists but cannot be read (a folder, no permission, an I/O error)
  };
  Status status = Status::Missing;
  std::string content;
};

// Reads the whole file; one longer than `limit` bytes counts as unreadable (Failed), so that a
// device or a kernel file without end named in its place cannot exhaust the memory.
FileRead ReadWholeFile(const std::string& path,
                       std::size_t limit = std::numeric_limits<std::size_t>::max());

// Replaces the file's content in one step: the content goes to a new file in the same folder, which
// then takes the name by one rename, and the folder is flushed so that the new name survives a
// power cut. A reader sees the old or the new content, never a part, and a failure before the
// rename leaves the old file as it was. A replaced file keeps its permissions; a new one gets
// `newFileMode` less the umask. Neither may be written by other users. Leftover new files of
// writers that were killed half way (the hidden names this function gives, older than
// kStaleNewFileAgeSeconds) are removed from the folder. Returns false on failure.
bool ReplaceWholeFile(const std::string& path, std::string_view content,
                      unsigned newFileMode = 0666);

// Creates the file with the content and the permission bits `mode` less the umask (never writable
// by other users) in one step, never replacing an entry of that name: the content goes to a new
// file in the same folder, which is then linked under the name. A reader never sees a part of it;
// when the name is taken, or at any failure, nothing changes. Returns false in those cases.
bool CreateWholeFile(const std::string& path, std::string_view content, unsigned mode = 0666);

// How old a writer's hidden new file must be before a later write of the same folder takes it
// for the leftover of a killed writer; a write in progress takes milliseconds.
constexpr int kStaleNewFileAgeSeconds = 600;

}  // namespace platform
