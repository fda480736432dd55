#include "save/save_transfer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <new>
#include <set>
#include <system_error>
#include <vector>

#include "engine/file_read.hpp"
#include "save/data_set.hpp"
#include "save/save_file.hpp"
#include "save/save_json.hpp"
#include "save/achievement_file.hpp"
#include "save/save_writer.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;

namespace {

namespace 文 = 存档文本;
using fmt::arg;

导入结果 不导入(std::string_view 原因) {
    导入结果 r;
    r.提示 = fmt::format(文::无法导入, "why"_a = 原因);
    return r;
}

// Where an imported file waits until the current set is kept aside.
fs::path 暂存名(const fs::path& 文件) {
    fs::path p = 文件;
    p += ".import";
    return p;
}

// Files of the current set beside the save that the imported set would meet: every story (the
// imported lives reuse the ids, and left in place an imported life would show another life's years)
// the achievements and every name the imported set has. They are kept aside, not removed.
std::vector<fs::path> 要留存的(const fs::path& 目录, const std::set<std::string>& 导入名) {
    std::error_code ec;
    std::vector<fs::path> 有;
    for (const auto& e : fs::directory_iterator(目录, ec)) {
        const std::string 名 = e.path().filename().string();
        const bool 生平 = 名.starts_with("story-") && 名.ends_with(".txt");
        const bool 成就 = 名 == 成就路径({}).filename();  // reached by lives that are no longer here
        if ((生平 || 成就 || 导入名.contains(名)) && e.is_regular_file(ec)) 有.push_back(e.path());
    }
    return 有;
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

导出结果 导出数据集(const fs::path& 文件) {
    导出结果 r;
    auto 存档文本 = 当前存档文本(文件);
    if (!存档文本) return r;
    std::shared_ptr<存档数据> 根;
    try {
        根 = 解析存档(*存档文本);
    } catch (const 存档损坏& e) {
        // Its stories could not be found, and the import would refuse it anyway.
        r.提示 = fmt::format(文::无法导出, "why"_a = e.what());
        return r;
    }
    数据集成员 成员{{std::string(数据集存档名), std::move(*存档文本)}};
    for (const auto& [名, 种] : 数据集名称(*根))
        if (种)
            if (auto 文本 = 种->读出(文件.parent_path() / 名, r.提示))
                成员.emplace_back(名, std::move(*文本));
    r.文本 = 写数据集(成员);
    return r;
}

导入结果 导入存档(const fs::path& 文件, std::string_view 文本, const 存档检查& 检查) {
    if (文本.size() > engine::file_size_limit()) return 不导入(文::文件太大);

    std::optional<数据集成员> 成员;
    try {
        成员 = 读数据集(文本);
    } catch (const 数据集版本过新& e) {
        return 不导入(fmt::format(文::文件来自新版, "why"_a = e.what()));
    } catch (const 数据集损坏& e) {
        return 不导入(fmt::format(文::不是导出文件, "why"_a = e.what()));
    } catch (const std::bad_alloc&) {
        return 不导入(文::内存不足);
    }
    const bool 只有存档 = !成员;
    std::string_view 存档文本 = 文本;
    if (成员) {
        const auto 它 =
            std::find_if(成员->begin(), 成员->end(), [](const auto& m) { return m.first == 数据集存档名; });
        if (它 == 成员->end()) return 不导入(文::文件里没有存档);
        存档文本 = 它->second;
    }
    const std::string_view 谁 = 只有存档 ? 文::这个文件 : 文::其中的存档;

    导入结果 r;
    读入说明 说明;
    try {
        r.存档 = 解析存档(存档文本, &说明, 检查);
    } catch (const 存档版本过新& e) {
        return 不导入(fmt::format(文::存档来自新版, "why"_a = e.what()));
    } catch (const 存档损坏& e) {
        return 不导入(fmt::format(文::不是完好的存档, "which"_a = 谁, "why"_a = e.what()));
    } catch (const std::bad_alloc&) {
        return 不导入(文::内存不足);
    }

    // Every other file is one the imported save names, and sound as its kind reads it.
    const fs::path 目录 = 文件.parent_path();
    std::vector<std::pair<fs::path, const std::string*>> 附属;
    std::set<std::string> 导入名;
    std::map<std::string_view, int> 份数;  // by kind, for the player
    if (成员) {
        const auto 可有 = 数据集名称(*r.存档);
        for (const auto& 一份 : *成员) {
            const std::string& 名 = 一份.first;
            const std::string& 内容 = 一份.second;
            if (名 == 数据集存档名) continue;
            const auto 它 =
                std::find_if(可有.begin(), 可有.end(), [&](const auto& n) { return n.first == 名; });
            if (它 == 可有.end()) return 不导入(fmt::format(文::不属于存档, "name"_a = 数据集显示名(名)));
            if (const std::string 问题 = 它->second->检查(内容); !问题.empty())
                return 不导入(
                    fmt::format(文::其中已损坏, "name"_a = 名, "what"_a = 它->second->说明, "why"_a = 问题));
            附属.emplace_back(目录 / 名, &内容);
            导入名.insert(名);
            ++份数[它->second->说明];
        }
    }

    // Written under names of their own first: a disk that refuses changes nothing yet.
    std::vector<fs::path> 已暂存;
    try {
        for (const auto& [路径, 内容] : 附属) {
            fs::remove(暂存名(路径));  // the rest of an import cut short
            原子写入(暂存名(路径), *内容);
            已暂存.push_back(暂存名(路径));
        }
    } catch (const std::system_error& e) {
        std::error_code ec;
        for (const auto& p : 已暂存) fs::remove(p, ec);
        return 不导入(fmt::format(文::未能写入, "why"_a = e.what()));
    }

    auto& 写入器 = 存档写入器::单例();
    try {
        if (auto 原 = 当前存档文本(文件)) {
            r.原存档副本 = 留存名称(文件, "before-import");
            原子写入(r.原存档副本, *原);
        }
        for (const auto& p : 要留存的(目录, 导入名)) {
            fs::rename(p, 留存名称(p, "before-import"));
            // What the writer still holds for the old file (appends on their way) goes with it.
            写入器.删除(p);
        }
        写入器.等待(false);
        for (const auto& [路径, 内容] : 附属) fs::rename(暂存名(路径), 路径);
    } catch (const std::system_error& e) {
        std::error_code ec;
        for (const auto& p : 已暂存) fs::remove(p, ec);
        r.存档.reset();
        r.原存档副本.clear();
        r.提示 = 不导入(fmt::format(文::未能留存, "why"_a = e.what())).提示;
        return r;
    }

    写入器.提交(文件, std::string(存档文本));
    写入器.等待(false);
    r.成功 = true;
    r.提示 = 文::已导入;
    for (const auto& [说明, n] : 份数) r.提示 += fmt::format(文::连同, "what"_a = 说明, "count"_a = n);
    if (!r.原存档副本.empty())
        r.提示 += fmt::format(文::原存档留存为, "file"_a = r.原存档副本.filename().string());
    if (只有存档) r.提示 += 文::只有存档;
    if (const auto 名字 = 清理提示(说明); !名字.empty()) r.提示 += fmt::format(文::另外, "what"_a = 名字);
    if (const 存档状况 s = 写入器.状况(); s.落后) r.提示 += fmt::format(文::但未能写入, "why"_a = s.原因);
    return r;
}
