/*
 * Turns the achievement book into JSON text and back. Reading runs through 解析, which throws 坏 at
 * the first fault; the functions outside the namespace turn that into a message, an empty optional
 * or a fallback to an empty book. 读成就 hands the parser to 读有备份文件 as its check, so accepting a text
 * also fills the book.
 */
#include "save/achievement_file.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "model/number_bounds.hpp"
#include "save/save_file.hpp"
#include "save/texts.hpp"

using namespace fmt::literals;

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

struct 坏 : std::runtime_error {
    using std::runtime_error::runtime_error;
    bool 过新 = false;
};

std::string 项错(const std::string& 处, const char* 名, std::string_view 为何) {
    return fmt::format(存档文本::损坏于, "where"_a = 处 + "." + 名, "why"_a = 为何);
}

const json& 项(const json& 对象, const char* 名, const std::string& 处) {
    auto it = 对象.find(名);
    if (it == 对象.end()) throw 坏(项错(处, 名, 存档文本::缺少这一项));
    return *it;
}

std::string 文字(const json& 对象, const char* 名, const std::string& 处) {
    const json& v = 项(对象, 名, 处);
    if (!v.is_string()) throw 坏(项错(处, 名, 存档文本::应为文字));
    return v.get<std::string>();
}

int64_t 整数(const json& 对象, const char* 名, const std::string& 处, int64_t 最小, int64_t 最大) {
    const json& v = 项(对象, 名, 处);
    if (!v.is_number_integer()) throw 坏(项错(处, 名, 存档文本::应为整数));
    // An unsigned value above INT64_MAX would turn negative in get<int64_t>; capped instead, a
    // version of 2^63 is reported as too new, not as out of range.
    const int64_t n = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)
                          ? INT64_MAX
                          : v.get<int64_t>();
    if (n < 最小 || n > 最大) throw 坏(项错(处, 名, 存档文本::数值超出范围));
    return n;
}

成就簿 解析(std::string_view 文本) {
    json 文档;
    try {
        文档 = json::parse(文本);
    } catch (const json::exception&) {
        throw 坏(std::string(存档文本::不是完整的JSON));
    }
    if (!文档.is_object()) throw 坏(std::string(存档文本::应为对象));
    // Checked before the entries, so a newer layout is reported as too new rather than as damaged.
    const int64_t 版本 = 整数(文档, "成就格式", "成就", 1, INT64_MAX);
    if (版本 > 成就格式版本) {
        坏 e(fmt::format(存档文本::成就格式过新, "found"_a = 版本, "supported"_a = 成就格式版本));
        e.过新 = true;
        throw e;
    }
    const json& 列 = 项(文档, "已达成", "成就");
    if (!列.is_array()) throw 坏(项错("成就", "已达成", 存档文本::应为数组));
    成就簿 簿;
    for (std::size_t i = 0; i < 列.size(); ++i) {
        const std::string 处 = "成就.已达成[" + std::to_string(i) + "]";
        const json& e = 列[i];
        if (!e.is_object())
            throw 坏(fmt::format(存档文本::损坏于, "where"_a = 处, "why"_a = 存档文本::应为对象));
        已达成就 a;
        a.名称 = 文字(e, "名称", 处);
        a.编号 = 整数(e, "编号", 处, 0, INT64_MAX);
        a.人名 = 文字(e, "人名", 处);
        a.年龄 = static_cast<int32_t>(整数(e, "年龄", 处, 0, 数值界限));
        a.日期 = 文字(e, "日期", 处);
        // 记下 refuses a repeated achievement, which rejects the whole text. The name in the message
        // comes from e because a has been moved from.
        if (!簿.记下(std::move(a)))
            throw 坏(fmt::format(
                存档文本::损坏于, "where"_a = 处,
                "why"_a = fmt::format(存档文本::成就重复, "name"_a = e.at("名称").get<std::string>())));
    }
    return 簿;
}

}  // namespace

fs::path 成就路径(const fs::path& 数据目录) {
    return 数据目录 / "cd" / "cj.txt";
}

// Bytes that are not valid UTF-8 become replacement characters; with the default handler dump
// would throw and nothing could be saved.
std::string 序列化成就(const 成就簿& 簿) {
    json 列 = json::array();
    for (const auto& a : 簿.已达成)
        列.push_back(
            {{"名称", a.名称}, {"编号", a.编号}, {"人名", a.人名}, {"年龄", a.年龄}, {"日期", a.日期}});
    // The version first, whatever the library's order of keys.
    return "{\"成就格式\":" + std::to_string(成就格式版本) +
           ",\"已达成\":" + 列.dump(-1, ' ', false, json::error_handler_t::replace) + "}";
}

// Returns an empty string for a readable text. 过新 may be null and is written only on failure, so
// the caller sets its starting value.
std::string 成就文本问题(std::string_view 文本, bool* 过新) {
    try {
        解析(文本);
        return {};
    } catch (const 坏& e) {
        if (过新) *过新 = e.过新;
        return e.what();
    }
}

std::optional<成就簿> 解析成就(std::string_view 文本) {
    try {
        return 解析(文本);
    } catch (const 坏&) {
        return std::nullopt;
    }
}

成就读取结果 读成就(const fs::path& 文件) {
    成就读取结果 结果;
    const auto 检查 = [&](std::string_view 文本) -> 文件检查结果 {
        try {
            // Assigned only after the whole text has parsed; a rejected text leaves the book as it
            // was.
            结果.簿 = 解析(文本);
            return {};
        } catch (const 坏& e) {
            return {e.what(), e.过新};
        }
    };
    const 有备份读取 读 = 读有备份文件(文件, 检查, 存档文本::成就记录);
    if (读.文本 && !读.已恢复) return 结果;
    if (读.文本) {
        结果.提示 = 读.说明 + std::string(存档文本::已从备份恢复);
        if (!读.写回失败.empty())
            结果.提示 +=
                fmt::format(存档文本::未能写回, "what"_a = 存档文本::成就记录, "why"_a = 读.写回失败);
        return 结果;
    }
    // Neither the file nor its backup gave a text: start with an empty book, and say so only if
    // one of them existed, so a first run stays silent.
    结果.簿 = {};
    if (读.有文件 || 读.有备份) 结果.提示 = 读.说明 + std::string(存档文本::成就已重新开始);
    return 结果;
}

void 写成就(const 成就簿& 簿, const fs::path& 文件) {
    原子写入(文件, 序列化成就(簿));
}
