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

#include "engine/file_read.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void 系统错误(const std::string& 做什么, const fs::path& 路径) {
    throw std::system_error(errno, std::generic_category(), 做什么 + " " + 路径.string());
}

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
            系统错误("无法写入", 路径);
        }
        内容.remove_prefix(static_cast<std::size_t>(n));
    }
}

// The temporary file is always a new one: whatever is left at its name (a crashed save's rest, or a
// link planted there to have its target overwritten) is removed, never opened or followed.
void 写入并同步(const fs::path& 路径, std::string_view 内容) {
    if (::unlink(路径.c_str()) != 0 && errno != ENOENT) 系统错误("无法清除", 路径);
    文件描述符 fd(::open(路径.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (fd.get() < 0) 系统错误("无法创建", 路径);
    写满(fd.get(), 内容, 路径);
    if (::fsync(fd.get()) != 0) 系统错误("无法同步", 路径);
    if (::close(fd.release()) != 0) 系统错误("无法关闭", 路径);
}

void 同步目录(const fs::path& 目录) {
    文件描述符 fd(::open(目录.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0) 系统错误("无法打开目录", 目录);
    // Some file systems cannot sync a directory; the renames are still atomic there.
    if (::fsync(fd.get()) != 0 && errno != EINVAL && errno != EROFS) 系统错误("无法同步目录", 目录);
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
        系统错误("无法查看", 文件);
    }
    if (!S_ISREG(st.st_mode)) return;
    const fs::path 临时 = 加后缀(文件, ".bak.tmp");
    if (::unlink(临时.c_str()) != 0 && errno != ENOENT) 系统错误("无法清除", 临时);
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
    if (::rename(临时.c_str(), 加后缀(文件, ".bak").c_str()) != 0) 系统错误("无法保留备份", 文件);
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

fs::path 留存名称(const fs::path& 文件, std::string_view 种类) {
    const std::string 基 = 文件.filename().string() + "." + std::string(种类) + "-" + 时间戳();
    fs::path 目标 = 文件.parent_path() / 基;
    for (int i = 2; fs::exists(fs::symlink_status(目标)); ++i)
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
    if (::rename(文件.c_str(), 目标.c_str()) != 0) 系统错误("无法搁置损坏的存档", 文件);
    return 目标;
}

std::string 上限文本() {
    const std::size_t n = engine::file_size_limit();
    if (n >= (std::size_t{1} << 20) && n % (std::size_t{1} << 20) == 0)
        return std::to_string(n >> 20) + " MiB";
    return std::to_string(n) + " 字节";
}

struct 尝试结果 {
    std::shared_ptr<存档数据> 存档;
    std::string 文本;  // what was read, when it made a root
    bool 存在 = false;
    bool 版本过新 = false;
    std::string 原因;
    读入说明 说明;
};

// A missing file is not there; a file that is no regular file (a link, a FIFO, a device, a folder) or
// is larger than any life could make is damage like an unreadable text. Only the disk refusing the
// read throws.
尝试结果 尝试读(const fs::path& 路径, const 存档检查& 检查) {
    尝试结果 r;
    std::optional<std::string> 文本;
    try {
        文本 = engine::read_file_limited(路径, false);
    } catch (const engine::FileRefused& e) {
        r.存在 = true;
        r.原因 = e.why == engine::FileRefused::Why::not_regular ? "不是普通文件"
                                                                : "大于 " + 上限文本() + " 的上限";
        return r;
    }
    r.存在 = 文本.has_value();
    if (!r.存在) return r;
    try {
        r.存档 = 解析存档(*文本, &r.说明, 检查);
        r.文本 = std::move(*文本);
    } catch (const 存档版本过新& e) {
        r.版本过新 = true;
        r.原因 = e.what();
    } catch (const 存档损坏& e) {
        r.原因 = e.what();
    } catch (const std::bad_alloc&) {
        // Set aside like any damage: left in place, every start would run out of memory again.
        r.原因 = "内容太多，读入时内存不足";
    }
    return r;
}

}  // namespace

std::string 清理提示(const 读入说明& 说明) {
    const auto& 名字 = 说明.清理过的名字;
    if (名字.empty()) return {};
    constexpr std::size_t 列出 = 5;
    std::string s = "存档中有 " + std::to_string(名字.size()) + " 个名字含有控制字符，已去掉这些字符：";
    for (std::size_t i = 0; i < 名字.size() && i < 列出; ++i) s += (i ? "、" : "") + 名字[i];
    s += 名字.size() > 列出 ? " 等。" : "。";
    return s;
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
    if (::rename(临时.c_str(), 文件.c_str()) != 0) 系统错误("无法替换", 文件);
    同步目录(目录);
}

void 存档(const 存档数据& 根, const fs::path& 文件) {
    原子写入(文件, 序列化存档(根));
}

读档结果 读档(const fs::path& 文件, const 存档检查& 检查) {
    // A save still on its way to the disk is part of what is read. A failed one is not this read's
    // failure: the next save reports it.
    存档写入器::单例().等待(false);
    using 情况 = 读档结果::情况;
    const fs::path 备份 = 加后缀(文件, ".bak");
    读档结果 结果;

    尝试结果 主 = 尝试读(文件, 检查);
    if (主.存档) {
        结果.存档 = 主.存档;
        // The file keeps its names until the next save writes the cleaned ones.
        结果.提示 = 清理提示(主.说明);
        return 结果;
    }

    std::string 说明;
    if (主.存在) {
        结果.搁置文件 = 搁置(文件, 主.版本过新 ? "newer" : "damaged");
        说明 =
            主.版本过新 ? "存档文件来自更新版本的游戏，无法读取，已原样保留为 " : "存档文件已损坏，已保留为 ";
        说明 += 结果.搁置文件.filename().string() + "（" + 主.原因 + "）。";
    }

    尝试结果 备 = 尝试读(备份, 检查);
    if (备.存档) {
        结果.存档 = 备.存档;
        结果.结果 = 情况::已从备份恢复;
        结果.提示 = (主.存在 ? 说明 : std::string("存档文件不见了。")) + "已从备份恢复。" + 清理提示(备.说明);
        // The restored save becomes the file again, so the next read finds it and tells nothing new.
        try {
            原子写入(文件, 备.文本);
        } catch (const std::system_error& e) {
            结果.提示 += "（未能写回存档文件：" + std::string(e.what()) + "）";
        }
        return 结果;
    }

    结果.存档 = std::make_shared<存档数据>(5);
    if (!主.存在 && !备.存在) {
        结果.结果 = 情况::首次运行;
        return 结果;
    }
    结果.结果 = 情况::已重新开始;
    if (备.存在) {
        // Keep the unreadable backup too: the next save would replace it.
        const fs::path 备份搁置 = 搁置(备份, 备.版本过新 ? "newer" : "damaged");
        说明 += "备份也无法读取，已保留为 " + 备份搁置.filename().string() + "。";
    } else {
        说明 += "没有可用的备份。";
    }
    结果.提示 = 说明 + "已开始新的存档。";
    return 结果;
}
