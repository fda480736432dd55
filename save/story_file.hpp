#pragma once
// The story of a life: its log lines and feed lines, year by year, in an append-only file beside
// the save (cd/story-<id>.txt, one JSON line a year). The yearly save appends the year just
// completed instead of writing the whole story again, so its cost does not grow with the story.
//
// Reading keeps the years before the slot's current one (that year is rolled again when the slot is
// opened) and, where a year was appended twice (a save that never reached cd.txt, a resumed life),
// the later one. A torn line (a crash inside the append, cut short) is skipped; any other unreadable
// line, and a line out of order that hides years no later line writes again, is damage: the file is
// copied aside, the readable years are kept and the player is told. A story that is no regular file
// (a link, a FIFO) is moved aside, so the story goes on in a file of its own.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class LimitedFile;
}

struct 生平年 {
    int32_t 年龄 = 0;
    std::vector<std::string> 日志;  // the year's log line (more only if several arrived)
    std::vector<std::string> 相关;  // the feed lines that arrived in that year
};

// <数据目录>/cd/story-<编号>.txt
std::filesystem::path 生平路径(const std::filesystem::path& 数据目录, int64_t 编号);

// One year as a line of the file, newline included.
std::string 生平行(const 生平年& 年);

struct 生平读取结果 {
    std::vector<生平年> 年;  // in order
    std::string 提示;        // for the player; empty when nothing was wrong
    std::filesystem::path 搁置文件;
};

// The years before 到年龄. No file: an empty story. Throws std::system_error only when the disk
// refuses to read or copy.
// 未落盘: appends handed to the writer and not finished (taken before the file is read), read as if
// they followed the file.
生平读取结果 读生平(const std::filesystem::path& 文件, int32_t 到年龄, std::string_view 未落盘 = {});

// The same years as 读生平, from the newest back, a slice at a time: a page can show the newest years
// at once and take the older ones over the next frames. A line is kept when every line after it is
// of a later year (what replacing a year written again leaves), or when no later line has its year
// (a year hidden by a stray line: damage). The file is read from its end, a block at a time as the
// years are asked for, so the newest years of a long story cost what those of a short one do.
class 生平读者 {
  public:
    生平读者(const std::filesystem::path& 文件, int32_t 到年龄, std::string_view 未落盘 = {});
    ~生平读者();
    生平读者(const 生平读者&) = delete;  // 余_ looks into 文本_
    生平读者& operator=(const 生平读者&) = delete;
    // Up to 年数 more years, newest first; none once 读完.
    std::vector<生平年> 读(std::size_t 年数);
    bool 读完() const { return 余_.empty() && 未读_ == 0; }
    // Once 读完 (a damaged file is copied aside then): as in 生平读取结果.
    const std::string& 提示() const { return 提示_; }
    const std::filesystem::path& 搁置文件() const { return 搁置_; }

    static constexpr std::size_t 块大小 = std::size_t{64} << 10;

  private:
    void 读前一块();
    std::filesystem::path 文件_;
    int32_t 到年龄_;
    std::unique_ptr<engine::LimitedFile> 文件读_;  // while part of the file is not read yet
    std::size_t 未读_ = 0;                         // the bytes of the file before 文本_
    std::string 文本_;                             // the file from 未读_ on, then 未落盘
    std::string_view 余_;                          // what is still to read: lines before it are done
    int64_t 之后最早_ = INT64_MAX;                 // the earliest year of the lines read
    std::set<int32_t> 已见_;                       // the years of the lines read
    bool 损坏_ = false;
    std::string 提示_;
    std::filesystem::path 搁置_;
};

// The number of the first line of 文本 that 读生平 would take for damage (0: none).
std::size_t 生平损坏行(std::string_view 文本);

// Appends 内容 and fsyncs. A torn last line left by a crash is closed first, so it stays one
// unreadable line instead of spoiling the new one. Refuses (std::system_error) what is no regular
// file at 文件, without following a link or waiting on a FIFO.
void 追加写入(const std::filesystem::path& 文件, std::string_view 内容);
