#include "save/story_file.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/file_read.hpp"
#include "save/save_file.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

constexpr std::string_view 年行开头 = "{\"岁\":";

enum class 行况 { 好, 残, 坏 };

// A torn line is an append cut short: the start of a year's line whose text ends before the line is
// whole. A whole line that is no year (an age that is no small whole number, fields missing) is damage.
行况 读一年(std::string_view 行, 生平年& 年) {
    json j;
    try {
        j = json::parse(行);
    } catch (const json::parse_error& e) {
        return 行.starts_with(年行开头) && e.byte > 行.size() ? 行况::残 : 行况::坏;
    }
    if (!j.is_object()) return 行况::坏;
    const auto 岁 = j.find("岁");
    const auto 志 = j.find("志");
    const auto 相 = j.find("相");
    if (岁 == j.end() || !岁->is_number_integer() || 志 == j.end() || !志->is_array() || 相 == j.end() ||
        !相->is_array())
        return 行况::坏;
    const auto a = 岁->get<int64_t>();
    if (a < 0 || a > INT32_MAX) return 行况::坏;
    for (const auto* 列 : {&*志, &*相})
        for (const auto& s : *列)
            if (!s.is_string()) return 行况::坏;
    年.年龄 = static_cast<int32_t>(a);
    for (const auto& s : *志) 年.日志.push_back(s.get<std::string>());
    for (const auto& s : *相) 年.相关.push_back(s.get<std::string>());
    return 行况::好;
}

// Hands each readable year of 文本 to 收, in order, skipping a torn append; returns the number of the
// first damaged line (0: none). Reading and the import's check judge damage by this one rule.
template <class F>
std::size_t 逐年读(std::string_view 文本, F&& 收) {
    std::size_t 损坏行 = 0;
    for (std::size_t 行号 = 1; !文本.empty(); ++行号) {
        const auto 尾 = 文本.find('\n');
        const bool 末行 = 尾 == std::string_view::npos;
        const std::string_view 行 = 文本.substr(0, 末行 ? 文本.size() : 尾);
        文本.remove_prefix(末行 ? 文本.size() : 尾 + 1);
        if (行.empty()) continue;
        生平年 年;
        const 行况 况 = 读一年(行, 年);
        if (况 == 行况::坏 && 损坏行 == 0) 损坏行 = 行号;
        if (况 == 行况::好) 收(std::move(年));
    }
    return 损坏行;
}

}  // namespace

fs::path 生平路径(const fs::path& 数据目录, int64_t 编号) {
    return 数据目录 / "cd" / ("story-" + std::to_string(编号) + ".txt");
}

std::string 生平行(const 生平年& 年) {
    json j = json::object();
    j["岁"] = 年.年龄;
    j["志"] = 年.日志;
    j["相"] = 年.相关;
    // Texts come from the game and from typed names; invalid UTF-8 is replaced, never refused.
    return j.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

生平读取结果 读生平(const fs::path& 文件, int32_t 到年龄, std::string_view 未落盘) {
    生平读者 读者(文件, 到年龄, 未落盘);
    生平读取结果 结果;
    结果.年 = 读者.读(SIZE_MAX);
    std::reverse(结果.年.begin(), 结果.年.end());
    // A file damaged by a stray line keeps every year read, in the order of the years.
    if (!读者.搁置文件().empty())
        std::stable_sort(结果.年.begin(), 结果.年.end(),
                         [](const 生平年& a, const 生平年& b) { return a.年龄 < b.年龄; });
    结果.提示 = 读者.提示();
    结果.搁置文件 = 读者.搁置文件();
    return 结果;
}

生平读者::生平读者(const fs::path& 文件, int32_t 到年龄, std::string_view 未落盘)
    : 文件_(文件), 到年龄_(到年龄) {
    bool 有文本 = false;
    try {
        文件读_ = std::make_unique<engine::LimitedFile>(文件, false);
        有文本 = 文件读_->is_open();
        未读_ = 有文本 ? 文件读_->size() : 0;
        if (未读_ > 0) 读前一块();
        if (!有文本) 文件读_.reset();
    } catch (const engine::FileRefused& e) {
        文件读_.reset();
        未读_ = 0;
        提示_ = 存档文本::记事无法读取;
        if (e.why != engine::FileRefused::Why::not_regular) return;
        // A link, a FIFO, a folder: out of the way, so the story goes on in a file of its own.
        const fs::path 目标 = 留存名称(文件, "damaged");
        if (::rename(文件.c_str(), 目标.c_str()) != 0) return;
        搁置_ = 目标;
        提示_ = fmt::format(存档文本::记事不是普通文件, "file"_a = 目标.filename().string());
        文本_.clear();
    } catch (const std::system_error& e) {
        文件读_.reset();
        未读_ = 0;
        // No save folder to hold it (a file in the folder's place) is no story, as a missing file is.
        if (e.code() != std::errc::not_a_directory) 提示_ = 存档文本::记事无法读取;
        return;
    }
    if (!未落盘.empty()) {
        // The append being written may have reached the file in part: closed here, it stays one torn
        // line, and its whole text follows. 文本_ ends where the file does.
        if (!文本_.empty() && 文本_.back() != '\n') 文本_.push_back('\n');
        文本_.append(未落盘);
    }
    余_ = 文本_;
}

生平读者::~生平读者() = default;

// The block of the file before what is read, put in front of what is still to read.
void 生平读者::读前一块() {
    const std::size_t n = std::min(未读_, 块大小);
    std::string 前;
    try {
        前 = 文件读_->read_at(未读_ - n, n);
    } catch (const std::system_error&) {
        // The years read so far stand; the older ones are lost to this reading.
        if (提示_.empty()) 提示_ = 存档文本::记事无法读取;
        文件读_.reset();
        未读_ = 0;
        return;
    }
    未读_ -= n;
    前.append(余_);
    文本_ = std::move(前);
    余_ = 文本_;
    if (未读_ == 0) 文件读_.reset();
}

std::vector<生平年> 生平读者::读(std::size_t 年数) {
    std::vector<生平年> 年们;
    while (!读完() && 年们.size() < 年数) {
        std::string_view 块 = 余_;
        if (!块.empty() && 块.back() == '\n') 块.remove_suffix(1);
        const auto 头 = 块.rfind('\n');
        if (头 == std::string_view::npos && 未读_ > 0) {  // the line starts in the part not read yet
            读前一块();
            continue;
        }
        const std::size_t 起 = 头 == std::string_view::npos ? 0 : 头 + 1;
        const std::string_view 行 = 块.substr(起);
        余_ = 余_.substr(0, 起);
        if (行.empty()) continue;
        生平年 年;
        const 行况 况 = 读一年(行, 年);
        // A torn append (the start of a year's line cut short) is skipped; a whole line that is no
        // year is damage.
        if (况 == 行况::坏) 损坏_ = true;
        if (况 != 行况::好) continue;
        if (年.年龄 >= 之后最早_) {
            // A year written again (a life resumed from an older save): the later line stands.
            if (年.年龄 >= 到年龄_ || 已见_.contains(年.年龄)) continue;
            // A year no later line covers was hidden by a stray line out of order: damage, and the
            // year is kept.
            损坏_ = true;
        } else {
            之后最早_ = 年.年龄;
        }
        已见_.insert(年.年龄);
        if (年.年龄 < 到年龄_) 年们.push_back(std::move(年));
    }
    if (读完() && 损坏_ && 搁置_.empty()) {
        const fs::path 目标 = 留存名称(文件_, "damaged");
        std::error_code ec;
        fs::copy_file(文件_, 目标, fs::copy_options::skip_existing, ec);
        if (ec)
            throw std::system_error(ec,
                                    fmt::format(存档文本::系统错误, "what"_a = 存档文本::无法保留损坏的记事,
                                                "path"_a = 文件_.string()));
        搁置_ = 目标;
        提示_ = fmt::format(存档文本::记事有损坏, "file"_a = 目标.filename().string());
    }
    return 年们;
}

std::size_t 生平损坏行(std::string_view 文本) {
    return 逐年读(文本, [](生平年&&) {});
}

void 追加写入(const fs::path& 文件, std::string_view 内容) {
    std::error_code ec;
    fs::create_directories(文件.parent_path(), ec);
    // Never blocks on a FIFO nor follows a link; only a regular file is a story to write into.
    const int fd = ::open(文件.c_str(),
                          O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) 系统错误(存档文本::无法打开, 文件);
    struct 关 {
        int fd;
        ~关() { ::close(fd); }
    } 守{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) 系统错误(存档文本::无法查看, 文件);
    if (!S_ISREG(st.st_mode)) {
        errno = EINVAL;
        系统错误(存档文本::不是普通文件无法写入, 文件);
    }
    std::string 块;
    if (st.st_size > 0) {
        char 末 = '\n';
        if (::pread(fd, &末, 1, st.st_size - 1) != 1) 系统错误(存档文本::无法读取, 文件);
        if (末 != '\n') 块 += '\n';
    }
    块.append(内容);
    std::string_view 余(块);
    while (!余.empty()) {
        const ssize_t n = ::write(fd, 余.data(), 余.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            系统错误(存档文本::无法写入, 文件);
        }
        余.remove_prefix(static_cast<std::size_t>(n));
    }
    if (::fsync(fd) != 0) 系统错误(存档文本::无法同步, 文件);
}
