#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>
#include <vector>

#include "folder_replacement.h"

// Replaces the folder's files in a child process that is killed once `placements` new files have
// their names: an update cut off half way. Returns whether the child died there.
inline bool ReplaceFilesCutOffAfter(const std::string& folder,
                                    const std::vector<updates::PackageFile>& files,
                                    std::size_t placements) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::size_t placed = 0;
    updates::ReplaceFiles(folder, files, [&](const std::string&) {
      if (++placed == placements) {
        ::raise(SIGKILL);
      }
    });
    ::_exit(0);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
         WTERMSIG(status) == SIGKILL;
}

// The hidden entries a replacement uses.
inline std::set<std::string> HiddenEntries(const std::set<std::string>& entries) {
  std::set<std::string> hidden;
  for (const std::string& name : entries) {
    if (name.find(".ambrel-") != std::string::npos) {
      hidden.insert(name);
    }
  }
  return hidden;
}
