#pragma once
// An advisory lock on a directory, held while the object lives: two processes that lock the same
// directory never both hold it. The directory itself is locked (flock on an open descriptor of it),
// so nothing is created inside it and a read-only directory can be locked too.
#include <filesystem>

namespace engine {

class DirectoryLock {
  public:
    // Creates the directory if it is missing; throws std::system_error when it can be neither made
    // nor opened. held() is false when another process holds the lock (on a file system without
    // locks it is true: nothing can be guarded there).
    explicit DirectoryLock(const std::filesystem::path& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return held_; }

  private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine
