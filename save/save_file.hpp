#pragma once
// The save file cd/cd.txt under the data directory (format: save/save_json.hpp).
//
// 存档 replaces the file atomically: the text goes to cd.txt.tmp (flushed and fsynced), the previous
// file is kept as cd.txt.bak, the tmp is renamed over cd.txt and the directory fsynced. cd.txt exists
// at every moment, so a crash leaves either the old or the new save.
//
// 读档 never starts a fresh root over a file it cannot read: the file is moved aside
// (cd.txt.damaged-<time>, or cd.txt.newer-<time> for a newer format), the backup is tried, and the
// result says what happened so the save-slot panel can tell the player. A restored backup is written
// back as cd.txt at once, so the player is told once. Unreadable is also a cd.txt that is no regular
// file (a link, a FIFO, a folder) or is larger than engine::file_size_limit(); the link is never
// followed, on reading or on writing (cd.txt.tmp is always made anew, never opened through a link).
// Names holding control or format characters are cleaned and told (save/name_cleaning.hpp), never a
// reason to set a file aside.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/records.hpp"
#include "save/save_json.hpp"

// <数据目录>/cd/cd.txt
std::filesystem::path 存档路径(const std::filesystem::path& 数据目录);

// Writes the root to 文件 (creating its folder); throws std::system_error when the disk refuses.
void 存档(const 存档数据& 根, const std::filesystem::path& 文件);

struct 读档结果 {
    enum class 情况 {
        正常,          // the file was read
        首次运行,      // no file and no backup: a new root
        已从备份恢复,  // the file was missing or unreadable; the backup was read
        已重新开始,    // the file was unreadable and so was the backup: a new root
    };
    std::shared_ptr<存档数据> 存档;
    情况 结果 = 情况::正常;
    std::string 提示;                // for the player: what was set aside or restored, names cleaned
    std::filesystem::path 搁置文件;  // where the unreadable file was moved, if any
};

// Reads 文件; throws std::system_error only when a file exists but the disk refuses to read or move it.
// A root 检查 refuses is damage like any other (save/save_json.hpp).
读档结果 读档(const std::filesystem::path& 文件, const 存档检查& 检查 = {});

// Throws std::system_error of errno: "无法写入 /path/cd.txt" (做什么 from save/texts.hpp).
[[noreturn]] void 系统错误(std::string_view 做什么, const std::filesystem::path& 路径);

// A name beside 文件 that is not taken yet, for a copy kept aside: cd.txt.<种类>-<date>-<time>.
// What the player is told of names cleaned on reading; "" when none was.
std::string 清理提示(const 读入说明& 说明);

std::filesystem::path 留存名称(const std::filesystem::path& 文件, std::string_view 种类);

// The copies kept aside in 目录 (damaged, newer, before-import ones), by name; none when 目录 is missing.
std::vector<std::filesystem::path> 留存文件(const std::filesystem::path& 目录);

// Writes 内容 to 文件 atomically as described above (also used by the benchmark).
void 原子写入(const std::filesystem::path& 文件, std::string_view 内容);

// What is wrong with a file's text: nothing (原因 empty), damage, or a newer game's format.
struct 文件检查结果 {
    std::string 原因;
    bool 过新 = false;
};
struct 有备份读取 {
    std::optional<std::string> 文本;  // a text 检查 took; none: neither file could be read (or none is)
    bool 有文件 = false;              // the file was there
    bool 有备份 = false;              // its backup was there
    bool 已恢复 = false;              // the text is the backup's
    std::string 说明;  // for the player: what was set aside ("…已损坏，已保留为 …（…）。"),
                       // "…不见了。" for a missing file with a backup, and after a failed
                       // backup what became of it
    std::string 写回失败;  // why the restored text could not be written back, if it could not
    std::filesystem::path 搁置文件;
};
// A file of the save folder written by 原子写入, read as the save is: one 检查 refuses (or that is no
// regular file, or too large) is moved aside (<name>.damaged-<time>, .newer-<time>), the backup
// <name>.bak is read and written back as the file; 称呼 names the file in 说明 ("存档文件").
// Throws std::system_error only when the disk refuses a read or a move.
有备份读取 读有备份文件(const std::filesystem::path& 文件,
                        const std::function<文件检查结果(std::string_view)>& 检查, std::string_view 称呼);

// Items (and the other reference-free records) are deep-copied by a plain copy.
template <class T>
concept 无引用记录 = std::is_same_v<T, 道具> || std::is_same_v<T, 地点> || std::is_same_v<T, 境界> ||
    std::is_same_v<T, 境界生成规则>;

template <无引用记录 T>
std::shared_ptr<T> 深拷贝(const T& 原件) {
    return std::make_shared<T>(原件);
}
