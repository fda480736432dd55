#include "save/data_set.hpp"

#include <fmt/format.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/file_read.hpp"
#include "save/achievement_file.hpp"
#include "save/save_writer.hpp"
#include "save/story_file.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Longer than any name of ours (story-<a 64-bit id>.txt), so a longer one is refused unread.
constexpr std::size_t 最长名称 = 64;

// The stories of the slots' lives, then those of the lives in 往生录 (which opens them), each once.
std::vector<std::string> 各世生平(const 存档数据& 根) {
    std::vector<std::string> 名;
    std::set<int64_t> 见过;
    const auto 加 = [&](int64_t 编号) {
        if (编号 > 0 && 见过.insert(编号).second) 名.push_back(生平路径({}, 编号).filename().string());
    };
    for (const auto& 槽 : 根.存档数组)
        if (槽 && 槽->角色) 加(槽->经历.编号);
    for (const auto& r : 根.往生.记录) 加(r.编号);
    return 名;
}

// Written again from its readable years: a torn line or a year written twice does not travel, and
// damage is found (and set aside, as opening the slot would) before it leaves.
std::optional<std::string> 导出生平(const fs::path& 文件, std::string& 提示) {
    const 生平读取结果 r = 读生平(文件, INT32_MAX, 存档写入器::单例().未落盘追加(文件));
    if (!r.提示.empty()) 提示 += r.提示;
    if (r.年.empty()) return std::nullopt;
    std::string 文本;
    for (const auto& 年 : r.年) 文本 += 生平行(年);
    return 文本;
}

// The achievements' file, when there is one: what the writer has not got on disk yet, else the file's.
std::optional<std::string> 导出成就(const fs::path& 文件, std::string&) {
    if (auto 在途 = 存档写入器::单例().未落盘文本(文件)) return *在途;
    return engine::read_file_limited(文件, false);
}

std::string 检查生平(std::string_view 文本) {
    const std::size_t 行 = 生平损坏行(文本);
    return 行 == 0 ? std::string() : fmt::format(存档文本::不是完整的一年, "line"_a = 行);
}

// Reads exactly {"数据集格式":N,"文件":{NAME:TEXT,…}}, taking each text as it is parsed.
class 数据集读取 : public nlohmann::json_sax<json> {
  public:
    bool 见到版本 = false;
    bool 有文件 = false;
    std::string 原因;  // why it is broken (empty: it is not, or it is no data set)
    bool 版本过新 = false;
    数据集成员 成员;

    bool null() override { return 不对(存档文本::多余的值); }
    bool boolean(bool) override { return 不对(存档文本::多余的值); }
    bool number_integer(number_integer_t v) override { return 版本(v); }
    bool number_unsigned(number_unsigned_t v) override {
        return 版本(v > static_cast<number_unsigned_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return 不对(存档文本::格式版本不是整数); }
    bool binary(binary_t&) override { return 不对(存档文本::多余的值); }
    bool string(string_t& v) override {
        if (处_ != 处::文件值) return 不对(存档文本::多余的值);
        成员.back().second = std::move(v);
        处_ = 处::文件名;
        return true;
    }
    bool start_object(std::size_t) override {
        if (处_ == 处::开始) {
            处_ = 处::顶层键;
            return true;
        }
        if (处_ == 处::文件表) {
            处_ = 处::文件名;
            return true;
        }
        return 不对(处_ == 处::文件值 ? 存档文本::内容不是文本 : 存档文本::多余的值);
    }
    bool key(string_t& k) override {
        if (处_ == 处::顶层键) {
            if (!见到版本) {
                // Only a data set begins with its version; anything else is for the save reader.
                if (k != "数据集格式") return false;
                处_ = 处::版本值;
                return true;
            }
            if (k != "文件" || 有文件)
                return 不对(fmt::format(存档文本::多余的项, "name"_a = 数据集显示名(k)));
            有文件 = true;
            处_ = 处::文件表;
            return true;
        }
        if (处_ != 处::文件名) return 不对(存档文本::多余的值);
        if (k.size() > 最长名称) return 不对(存档文本::文件名过长);
        if (!名_.insert(k).second)
            return 不对(fmt::format(存档文本::文件出现两次, "name"_a = 数据集显示名(k)));
        成员.emplace_back(std::move(k), std::string());
        处_ = 处::文件值;
        return true;
    }
    bool end_object() override {
        if (处_ == 处::文件名) {
            处_ = 处::顶层键;
            return true;
        }
        if (处_ == 处::顶层键 && 见到版本) {
            处_ = 处::结束;
            return true;
        }
        return 不对(存档文本::结构不完整);
    }
    bool start_array(std::size_t) override {
        return 不对(处_ == 处::文件值 ? 存档文本::内容不是文本 : 存档文本::多余的值);
    }
    bool end_array() override { return 不对(存档文本::多余的值); }
    bool parse_error(std::size_t 字节, const std::string&, const nlohmann::detail::exception&) override {
        if (原因.empty()) 原因 = fmt::format(存档文本::字节处不完整, "byte"_a = 字节);
        return false;
    }

  private:
    enum class 处 { 开始, 顶层键, 版本值, 文件表, 文件名, 文件值, 结束 };
    处 处_ = 处::开始;
    std::set<std::string> 名_;

    bool 版本(int64_t v) {
        if (处_ != 处::版本值) return 不对(存档文本::多余的值);
        见到版本 = true;
        if (v > 数据集格式版本) {
            版本过新 = true;
            return 不对(fmt::format(存档文本::数据集格式, "version"_a = v));
        }
        if (v < 1) return 不对(fmt::format(存档文本::数据集格式不存在, "version"_a = v));
        处_ = 处::顶层键;
        return true;
    }
    bool 不对(std::string_view 为何) {
        if (原因.empty()) 原因 = 为何;
        return false;
    }
};

}  // namespace

std::string 数据集显示名(std::string_view 名) {
    if (名.size() > 最长名称) return std::string(存档文本::无法显示的名字);
    for (const unsigned char c : 名)
        if (c < 0x20 || c == 0x7f) return std::string(存档文本::无法显示的名字);
    return std::string(名);
}

const std::vector<数据集文件>& 数据集文件表() {
    static const std::vector<数据集文件> 表 = {
        {存档文本::生平说明, 各世生平, 导出生平, 检查生平},
        {存档文本::成就记录, [](const 存档数据&) { return std::vector<std::string>{"cj.txt"}; }, 导出成就,
         [](std::string_view 文本) { return 成就文本问题(文本); }},
    };
    return 表;
}

std::vector<std::pair<std::string, const 数据集文件*>> 数据集名称(const 存档数据& 根) {
    std::vector<std::pair<std::string, const 数据集文件*>> 名{{std::string(数据集存档名), nullptr}};
    for (const auto& 种 : 数据集文件表())
        for (auto& n : 种.名称(根)) 名.emplace_back(std::move(n), &种);
    return 名;
}

std::string 写数据集(const 数据集成员& 成员) {
    std::string 文本 = "{\"数据集格式\":" + std::to_string(数据集格式版本) + ",\"文件\":{";
    for (std::size_t i = 0; i < 成员.size(); ++i) {
        文本 += i == 0 ? "\n" : ",\n";
        文本 += json(成员[i].first).dump();
        文本 += ':';
        // The texts are the game's own UTF-8; a stray byte becomes U+FFFD rather than a refusal.
        文本 += json(成员[i].second).dump(-1, ' ', false, json::error_handler_t::replace);
    }
    文本 += "\n}}\n";
    return 文本;
}

std::optional<数据集成员> 读数据集(std::string_view 文本) {
    数据集读取 读;
    const bool 完整 = json::sax_parse(文本, &读);
    if (!读.见到版本) return std::nullopt;
    if (读.版本过新) throw 数据集版本过新(读.原因);
    if (!完整) throw 数据集损坏(读.原因.empty() ? std::string(存档文本::不是完整JSON) : 读.原因);
    if (!读.有文件) throw 数据集损坏(std::string(存档文本::没有文件));
    return std::move(读.成员);
}
