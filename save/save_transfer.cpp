#include "save/save_transfer.hpp"

#include <new>
#include <vector>
#include <system_error>

#include "engine/file_read.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/save_writer.hpp"

namespace fs = std::filesystem;

namespace {
// The stories beside the save belong to its lives, whose ids the imported lives reuse (each save
// numbers its lives from 1): left in place, an imported life would show another life's years. They
// are kept aside, not removed.
void 留存生平(const fs::path& 目录) {
    std::error_code ec;
    std::vector<fs::path> 生平;
    for (const auto& e : fs::directory_iterator(目录, ec)) {
        const std::string 名 = e.path().filename().string();
        if (名.starts_with("story-") && 名.ends_with(".txt") && e.is_regular_file(ec))
            生平.push_back(e.path());
    }
    for (const auto& p : 生平) fs::rename(p, 留存名称(p, "before-import"));
}
}  // namespace

std::optional<std::string> 当前存档文本(const fs::path& 文件) {
    auto& 写入器 = 存档写入器::单例();
    写入器.等待(false);
    if (auto 文本 = 写入器.未落盘文本(文件)) return *文本;
    try {
        return engine::read_file_limited(文件, false);
    } catch (const engine::FileRefused&) {
        return std::nullopt;  // a link or a folder at cd.txt holds no save
    }
}

导入结果 导入存档(const fs::path& 文件, std::string_view 文本) {
    导入结果 r;
    const std::string 未改动 = "，当前存档未改动";
    if (文本.size() > engine::file_size_limit()) {
        r.提示 = "无法导入：文件太大" + 未改动;
        return r;
    }
    try {
        r.存档 = 解析存档(文本);
    } catch (const 存档版本过新& e) {
        r.提示 = "无法导入：这个存档来自更新版本的游戏（" + std::string(e.what()) + "）" + 未改动;
        return r;
    } catch (const 存档损坏& e) {
        r.提示 = "无法导入：文件不是完好的存档（" + std::string(e.what()) + "）" + 未改动;
        return r;
    } catch (const std::bad_alloc&) {
        r.提示 = "无法导入：内容太多，读入时内存不足" + 未改动;
        return r;
    }

    try {
        if (auto 原 = 当前存档文本(文件)) {
            r.原存档副本 = 留存名称(文件, "before-import");
            原子写入(r.原存档副本, *原);
        }
        留存生平(文件.parent_path());
    } catch (const std::system_error& e) {
        r.存档.reset();
        r.原存档副本.clear();
        r.提示 = "无法导入：当前存档未能留存（" + std::string(e.what()) + "）" + 未改动;
        return r;
    }

    auto& 写入器 = 存档写入器::单例();
    写入器.提交(文件, std::string(文本));
    写入器.等待(false);
    r.成功 = true;
    r.提示 = "存档已导入";
    if (!r.原存档副本.empty()) r.提示 += "，原存档留存为 " + r.原存档副本.filename().string();
    if (const 存档状况 s = 写入器.状况(); s.落后) r.提示 += "；但未能写入：" + s.原因;
    return r;
}
