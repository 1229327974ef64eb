// Whether a written file's name reaches the disk: the folder must be flushed after the rename (or
// link) that gives the name, or a power cut can take the name back. This program stands in for the
// C library's rename, link and fsync to record the order in which they are called.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "sandbox.h"
#include "whole_file.h"

namespace {

std::vector<std::string> events;

template <typename Function>
Function Real(const char* name) {
  return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
  const int result = Real<int (*)(const char*, const char*)>("rename")(from, to);
  events.push_back("name " + std::string(to));
  return result;
}

extern "C" int link(const char* from, const char* to) noexcept {
  const int result = Real<int (*)(const char*, const char*)>("link")(from, to);
  events.push_back("name " + std::string(to));
  return result;
}

extern "C" int fsync(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    events.push_back("flush " + std::string(path, length > 0 ? length : 0));
  }
  return Real<int (*)(int)>("fsync")(fd);
}

namespace {

TEST(FolderSync, TheFolderIsFlushedAfterTheNameIsGiven) {
  const struct {
    const char* what;
    bool (*write)(const std::string&);
  } cases[] = {
      {"replace", [](const std::string& path) { return platform::ReplaceWholeFile(path, "x"); }},
      {"create", [](const std::string& path) { return platform::CreateWholeFile(path, "x"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox sandbox;
    const std::string path = sandbox / "Data.dat";
    events.clear();
    ASSERT_TRUE(c.write(path));
    const std::vector<std::string> expected = {"name " + path, "flush " + FolderOf(path)};
    EXPECT_EQ(events, expected);
  }
}

}  // namespace
