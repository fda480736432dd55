/*
 * Reads regular files under a process-wide size cap. LimitedFile opens the path once and checks
 * the open descriptor, and read_at then reads through that same descriptor, so replacing the path
 * in between does not change which file is read. A missing file is not an error: read_file_limited
 * gives nullopt for it, while refusals and system errors are thrown.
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

// Call it straight after the failing system call, while errno still holds that call's error.
[[noreturn]] void failed(const char* what, const std::filesystem::path& file) {
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

// Closes the descriptor when the LimitedFile constructor throws, since ~LimitedFile does not run
// for a half-built object.
struct Fd {
    int fd;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};
}  // namespace

std::size_t file_size_limit() {
    return limit.load(std::memory_order_relaxed);
}
void set_file_size_limit(std::size_t bytes) {
    limit.store(bytes, std::memory_order_relaxed);
}

FileRefused::FileRefused(Why why_, const std::filesystem::path& file)
    : std::runtime_error(file.string() + " " + reason(why_)), why(why_) {}

LimitedFile::LimitedFile(const std::filesystem::path& file, bool follow_links) : file_(file) {
    // O_NONBLOCK keeps the open from waiting on a FIFO without a writer, before fstat can reject
    // it.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (follow_links ? 0 : O_NOFOLLOW);
    Fd fd{::open(file.c_str(), flags)};
    if (fd.fd < 0) {
        if (errno == ENOENT) return;
        if (errno == ELOOP && !follow_links) throw FileRefused(FileRefused::Why::not_regular, file);
        failed("cannot open", file);
    }
    struct stat st {};
    if (::fstat(fd.fd, &st) != 0) failed("cannot stat", file);
    if (!S_ISREG(st.st_mode)) throw FileRefused(FileRefused::Why::not_regular, file);
    if (st.st_size < 0 || static_cast<std::size_t>(st.st_size) > file_size_limit())
        throw FileRefused(FileRefused::Why::too_large, file);
    size_ = static_cast<std::size_t>(st.st_size);
    // Ownership passes to the object only after every check has passed.
    std::swap(fd_, fd.fd);
}

LimitedFile::~LimitedFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string LimitedFile::read_at(std::size_t offset, std::size_t n) const {
    std::string out(n, '\0');
    std::size_t have = 0;
    while (have < n) {
        const ssize_t got = ::pread(fd_, out.data() + have, n - have, static_cast<off_t>(offset + have));
        if (got < 0) {
            if (errno == EINTR) continue;
            failed("cannot read", file_);
        }
        // End of file: the result is cut to the bytes read, so it may be shorter than n.
        if (got == 0) break;
        have += static_cast<std::size_t>(got);
    }
    out.resize(have);
    return out;
}

std::optional<std::string> read_file_limited(const std::filesystem::path& file, bool follow_links) {
    LimitedFile f(file, follow_links);
    if (!f.is_open()) return std::nullopt;
    // The size is where to start, not a promise: the file may change while it is read, and one byte
    // past the limit is enough to know it is too large.
    const std::size_t max = file_size_limit();
    std::string content = f.read_at(0, f.size());
    for (;;) {
        if (content.size() > max) throw FileRefused(FileRefused::Why::too_large, file);
        // Asks for at least one byte, as content is within max here. With max 10 and 10 bytes held
        // it asks for 1; if that arrives, the next turn throws on 11.
        std::string more =
            f.read_at(content.size(), std::min<std::size_t>(max + 1 - content.size(), std::size_t{1} << 16));
        if (more.empty()) break;
        content += more;
    }
    return content;
}

}  // namespace engine
