/*
 * Reads a whole file into memory through one descriptor: the open, the type check, the size check
 * and the read loop all use it, so replacing the path meanwhile cannot swap in a file that was not
 * checked. The size limit is a process-wide atomic that each read loads once, so changing it does
 * not affect a read past that point. A missing file gives an empty optional, other failures throw,
 * and the descriptor closes on either way out.
 */
#include "engine/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

namespace engine {

namespace {
std::atomic<std::size_t> limit{default_file_size_limit};

const char* reason(FileRefused::Why why) {
    return why == FileRefused::Why::not_regular ? "is not a regular file"
                                                : "is larger than the file size limit";
}

[[noreturn]] void failed(const char* what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

std::size_t file_size_limit() {
    // Relaxed order is enough because the limit guards no other data.
    return limit.load(std::memory_order_relaxed);
}
void set_file_size_limit(std::size_t bytes) {
    limit.store(bytes, std::memory_order_relaxed);
}

FileRefused::FileRefused(Why why_, const std::filesystem::path& file)
    : std::runtime_error(file.string() + " " + reason(why_)), why(why_) {}

std::optional<std::string> read_file_limited(const std::filesystem::path& file, bool follow_links) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the fstat below can
    // refuse it.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW);
    Fd fd{::open(file.c_str(), flags)};
    if (fd.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        // O_NOFOLLOW reports a final link as ELOOP; when links are followed, ELOOP means a loop
        // and stays a system error.
        if (errno == ELOOP && !follow_links) throw FileRefused(FileRefused::Why::not_regular, file);
        failed("cannot open", file);
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) failed("cannot stat", file);
    if (!S_ISREG(st.st_mode)) throw FileRefused(FileRefused::Why::not_regular, file);
    const std::size_t max = file_size_limit();
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > max)
        throw FileRefused(FileRefused::Why::too_large, file);

    // The size is where to start, not a promise: the file may change while it is read, and one byte
    // past the limit is enough to know it is too large.
    std::string content(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t have = 0;
    for (;;) {
        // With max 10 and a 10-byte file, the full buffer grows to 11 and the next read returns 0;
        // an eleventh byte would make have 11 and be refused.
        if (have == content.size()) {
            if (have > max) throw FileRefused(FileRefused::Why::too_large, file);
            content.resize(have + std::min<std::size_t>(max + 1 - have, std::size_t{1} << 16));
        }
        const ssize_t n = ::read(fd.fd, content.data() + have, content.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed("cannot read", file);
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    content.resize(have);
    return content;
}

}  // namespace engine
