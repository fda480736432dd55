#include "save/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <new>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/file_read.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;

namespace {

class 文件描述符 {
  public:
    explicit 文件描述符(int fd) : fd_(fd) {}
    ~文件描述符() {
        if (fd_ >= 0) ::close(fd_);
    }
    文件描述符(const 文件描述符&) = delete;
    文件描述符& operator=(const 文件描述符&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_;
};

void 写满(int fd, std::string_view 内容, const fs::path& 路径) {
    while (!内容.empty()) {
        const ssize_t n = ::write(fd, 内容.data(), 内容.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            系统错误(存档文本::无法写入, 路径);
        }
        内容.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The temporary file is always a new one: whatever is left at its name (a crashed save's rest, or a
// link planted there to have its target overwritten) is removed, never opened or followed.
void 写入并同步(const fs::path& 路径, std::string_view 内容) {
    if (::unlink(路径.c_str()) != 0 && errno != ENOENT) 系统错误(存档文本::无法清除, 路径);
    文件描述符 fd(::open(路径.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) 系统错误(存档文本::无法创建, 路径);
    写满(fd.get(), 内容, 路径);
    if (::fsync(fd.get()) != 0) 系统错误(存档文本::无法同步, 路径);
    if (::close(fd.release()) != 0) 系统错误(存档文本::无法关闭, 路径);
}

void 同步目录(const fs::path& 目录) {
    文件描述符 fd(::open(目录.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) 系统错误(存档文本::无法打开目录, 目录);
    // Some file systems cannot sync a directory; the renames are still atomic there.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) 系统错误(存档文本::无法同步目录, 目录);
}

fs::path 加后缀(const fs::path& 文件, std::string_view 后缀) {
    fs::path p = 文件;
    p += 后缀;
    return p;
}

// The previous save becomes the backup without cd.txt ever being absent: a hard link (or a copy where
// the file system has none) is renamed over cd.txt.bak. Only a regular file is a previous save: a link
// or anything else at cd.txt is not kept, and the rename replaces it without following it.
void 保留备份(const fs::path& 文件) {
    struct stat st {};
    if (::lstat(文件.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        系统错误(存档文本::无法查看, 文件);
    }
    if (!S_ISREG(st.st_mode)) return;
    const fs::path 临时 = 加后缀(文件, ".bak.tmp");
    if (::unlink(临时.c_str()) != 0 && errno != ENOENT) 系统错误(存档文本::无法清除, 临时);
    if (::link(文件.c_str(), 临时.c_str()) != 0) {
        std::optional<std::string> 内容;
        try {
            内容 = engine::read_file_limited(文件, false);
        } catch (const engine::FileRefused&) {
            return;  // replaced under us by something that is no save
        }
        if (!内容) return;
        写入并同步(临时, *内容);
    }
    if (::rename(临时.c_str(), 加后缀(文件, ".bak").c_str()) != 0) 系统错误(存档文本::无法保留备份, 文件);
}

std::string 时间戳() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

void 系统错误(std::string_view 做什么, const fs::path& 路径) {
    throw std::system_error(errno, std::generic_category(),
                            fmt::format(存档文本::系统错误, "what"_a = 做什么, "path"_a = 路径.string()));
}

fs::path 留存名称(const fs::path& 文件, std::string_view 种类) {
    const std::string 基 = 文件.filename().string() + "." + std::string(种类) + "-" + 时间戳();
    fs::path 目标 = 文件.parent_path() / 基;
    // A name the disk cannot even look up counts as free: the move that follows says what is wrong.
    std::error_code 错;
    for (int i = 2; fs::exists(fs::symlink_status(目标, 错)); ++i)
        目标 = 文件.parent_path() / (基 + "-" + std::to_string(i));
    return 目标;
}

std::vector<fs::path> 留存文件(const fs::path& 目录) {
    std::vector<fs::path> 文件;
    std::error_code ec;
    for (fs::directory_iterator it(目录, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string 名 = it->path().filename().string();
        if (!it->is_regular_file(ec)) continue;
        for (std::string_view 种类 : {".damaged-", ".newer-", ".before-import-"})
            if (名.find(种类) != std::string::npos) {
                文件.push_back(it->path());
                break;
            }
    }
    std::sort(文件.begin(), 文件.end());
    return 文件;
}

namespace {

// Moves an unreadable file out of the way under a name that is not taken yet.
fs::path 搁置(const fs::path& 文件, std::string_view 种类) {
    const fs::path 目标 = 留存名称(文件, 种类);
    if (::rename(文件.c_str(), 目标.c_str()) != 0) 系统错误(存档文本::无法搁置, 文件);
    return 目标;
}

std::string 上限文本() {
    const std::size_t n = engine::file_size_limit();
    if (n >= (std::size_t{1} << 20) && n % (std::size_t{1} << 20) == 0)
        return fmt::format(存档文本::兆字节, "count"_a = n >> 20);
    return fmt::format(存档文本::字节数, "count"_a = n);
}

}  // namespace

std::string 清理提示(const 读入说明& 说明) {
    const auto& 名字 = 说明.清理过的名字;
    if (名字.empty()) return {};
    constexpr std::size_t 列出 = 5;
    std::string 列 = 名字[0];
    for (std::size_t i = 1; i < 名字.size() && i < 列出; ++i) 列.append(存档文本::名字分隔).append(名字[i]);
    列 += 名字.size() > 列出 ? 存档文本::名字未列完 : 存档文本::名字列完;
    return fmt::format(存档文本::名字已清理, "count"_a = 名字.size(), "names"_a = 列);
}

fs::path 存档路径(const fs::path& 数据目录) {
    return 数据目录 / "cd" / "cd.txt";
}

void 原子写入(const fs::path& 文件, std::string_view 内容) {
    const fs::path 目录 = 文件.has_parent_path() ? 文件.parent_path() : fs::path(".");
    fs::create_directories(目录);
    const fs::path 临时 = 加后缀(文件, ".tmp");
    写入并同步(临时, 内容);
    保留备份(文件);
    if (::rename(临时.c_str(), 文件.c_str()) != 0) 系统错误(存档文本::无法替换, 文件);
    同步目录(目录);
}

namespace {

struct 一份 {
    std::optional<std::string> 文本;  // taken
    bool 存在 = false;
    文件检查结果 检;
};

一份 读一份(const fs::path& 路径, const std::function<文件检查结果(std::string_view)>& 检查) {
    一份 r;
    std::optional<std::string> 文本;
    try {
        文本 = engine::read_file_limited(路径, false);
    } catch (const engine::FileRefused& e) {
        r.存在 = true;
        r.检.原因 = e.why == engine::FileRefused::Why::not_regular
                        ? std::string(存档文本::不是普通文件)
                        : fmt::format(存档文本::大于上限, "limit"_a = 上限文本());
        return r;
    }
    r.存在 = 文本.has_value();
    if (!r.存在) return r;
    r.检 = 检查(*文本);
    if (r.检.原因.empty()) r.文本 = std::move(文本);
    return r;
}

}  // namespace

有备份读取 读有备份文件(const fs::path& 文件, const std::function<文件检查结果(std::string_view)>& 检查,
                        std::string_view 称呼) {
    // What is still on its way to the disk is part of what is read. A failed write is not this
    // read's failure: the next write reports it.
    存档写入器::单例().等待(false);
    有备份读取 结果;
    一份 主 = 读一份(文件, 检查);
    结果.有文件 = 主.存在;
    if (主.文本) {
        结果.文本 = std::move(主.文本);
        return 结果;
    }
    if (主.存在) {
        结果.搁置文件 = 搁置(文件, 主.检.过新 ? "newer" : "damaged");
        结果.说明 =
            fmt::format(fmt::runtime(主.检.过新 ? 存档文本::来自新版 : 存档文本::已损坏), "what"_a = 称呼,
                        "file"_a = 结果.搁置文件.filename().string(), "why"_a = 主.检.原因);
    }
    const fs::path 备份 = 加后缀(文件, ".bak");
    一份 备 = 读一份(备份, 检查);
    结果.有备份 = 备.存在;
    if (备.文本) {
        结果.已恢复 = true;
        if (!主.存在) 结果.说明 = fmt::format(存档文本::不见了, "what"_a = 称呼);
        // The restored text becomes the file again, so the next read finds it and tells nothing new.
        try {
            原子写入(文件, *备.文本);
        } catch (const std::system_error& e) {
            结果.写回失败 = e.what();
        }
        结果.文本 = std::move(备.文本);
        return 结果;
    }
    if (备.存在) {
        // Keep the unreadable backup too: the next write would replace it.
        const fs::path 备份搁置 = 搁置(备份, 备.检.过新 ? "newer" : "damaged");
        结果.说明 += fmt::format(存档文本::备份也坏了, "file"_a = 备份搁置.filename().string());
    } else if (主.存在) {
        结果.说明 += 存档文本::没有备份;
    }
    return 结果;
}

void 存档(const 存档数据& 根, const fs::path& 文件) {
    原子写入(文件, 序列化存档(根));
}

读档结果 读档(const fs::path& 文件, const 存档检查& 检查) {
    using 情况 = 读档结果::情况;
    std::shared_ptr<存档数据> 根;
    读入说明 说明;
    const auto 解析 = [&](std::string_view 文本) -> 文件检查结果 {
        try {
            读入说明 这次;
            根 = 解析存档(文本, &这次, 检查);
            说明 = std::move(这次);
            return {};
        } catch (const 存档版本过新& e) {
            return {e.what(), true};
        } catch (const 存档损坏& e) {
            return {e.what(), false};
        } catch (const std::bad_alloc&) {
            // Set aside like any damage: left in place, every start would run out of memory again.
            return {std::string(存档文本::内存不足), false};
        }
    };
    const 有备份读取 读 = 读有备份文件(文件, 解析, 存档文本::存档文件);
    读档结果 结果;
    结果.搁置文件 = 读.搁置文件;
    if (读.文本 && !读.已恢复) {
        结果.存档 = 根;
        // The file keeps its names until the next save writes the cleaned ones.
        结果.提示 = 清理提示(说明);
        return 结果;
    }
    if (读.文本) {
        结果.存档 = 根;
        结果.结果 = 情况::已从备份恢复;
        结果.提示 = 读.说明 + std::string(存档文本::已从备份恢复) + 清理提示(说明);
        if (!读.写回失败.empty())
            结果.提示 +=
                fmt::format(存档文本::未能写回, "what"_a = 存档文本::存档文件, "why"_a = 读.写回失败);
        return 结果;
    }
    结果.存档 = std::make_shared<存档数据>(5);
    if (!读.有文件 && !读.有备份) {
        结果.结果 = 情况::首次运行;
        return 结果;
    }
    结果.结果 = 情况::已重新开始;
    结果.提示 = 读.说明 + std::string(存档文本::已重新开始);
    return 结果;
}
