#pragma once
// Reading a whole file that the program keeps (saves, tables, templates, preferences), safely: only
// a regular file, and only up to a size far above anything real, so a FIFO, a device or a runaway
// file can neither hang the start nor eat the memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

inline constexpr std::size_t default_file_size_limit = std::size_t{64} << 20;  // 64 MiB

// The most read_file_limited reads. Tests and fuzzers lower it to reach the limit with small inputs.
std::size_t file_size_limit();
void set_file_size_limit(std::size_t bytes);

// The file exists but is not one to read.
struct FileRefused : std::runtime_error {
    enum class Why { not_regular, too_large };
    FileRefused(Why why, const std::filesystem::path& file);
    Why why;
};

// The whole content of `file`; nullopt when there is no such file. The open never blocks (a FIFO is
// refused, not waited on); with follow_links false a symbolic link is refused too. Throws
// FileRefused for what is not a regular file or is larger than file_size_limit(), and
// std::system_error when the system fails the open or the read.
std::optional<std::string> read_file_limited(const std::filesystem::path& file, bool follow_links = true);

// The same checks for a file read in parts (from its end, say): the file open, and its size when
// opened. Closed with the object.
class LimitedFile {
  public:
    // No such file: !is_open(). Throws as read_file_limited does.
    LimitedFile(const std::filesystem::path& file, bool follow_links = true);
    ~LimitedFile();
    LimitedFile(const LimitedFile&) = delete;
    LimitedFile& operator=(const LimitedFile&) = delete;
    bool is_open() const { return fd_ >= 0; }
    std::size_t size() const { return size_; }
    // The bytes [offset, offset + n) as they are now (fewer where the file ends first); throws
    // std::system_error when the read fails.
    std::string read_at(std::size_t offset, std::size_t n) const;

  private:
    std::filesystem::path file_;
    int fd_ = -1;
    std::size_t size_ = 0;
};

}  // namespace engine
