#include "screens/looks.hpp"

#include <fmt/format.h>

#include <string_view>
#include <utility>

#include "framework/method_script.hpp"

std::vector<std::string> 掷皮肤(int32_t 性别) {
    bool 男 = 性别 == 1;
    if (性别 == 0) 男 = 方法脚本::随机数(0.0f, 1.0f) <= 0.5f;
    if (男) return {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
    const int32_t n = 方法脚本::随机数(1, 6);
    return {"皮肤/女/头发（后）1", "皮肤/女/头像女1", "皮肤/女/衣服1",
            fmt::format("皮肤/女/头发（女）{0}", n)};
}

namespace {
// Each picture in the words a player would use for it; a picture not listed is said by its name.
const std::pair<std::string_view, std::string_view> 部件说法[] = {
    {"头发（女）1", "中分长发，鬓边簪一朵粉花"},
    {"头发（女）2", "齐眉刘海，长发垂肩，斜插金簪"},
    {"头发（女）3", "双丫髻，垂着粉色丝带"},
    {"头发（女）4", "高髻，插一支金步摇"},
    {"头发（女）5", "偏髻，青玉珠饰，一缕长发垂在身侧"},
    {"头发（女）6", "银冠束发，一条长辫垂到腰间"},
    {"头发（男）1", "头顶束髻，横插青玉簪"},
    {"头像女1", "柳眉杏眼，唇色淡红"},
    {"头像男1", "剑眉朗目"},
};

std::string 说法(const std::string& 路径) {
    const size_t 斜 = 路径.rfind('/');
    const std::string 名 = 斜 == std::string::npos ? 路径 : 路径.substr(斜 + 1);
    // The clothes and the back hair share a name between the sexes but not a look.
    const bool 女 = 路径.find("/女/") != std::string::npos;
    if (名 == "衣服1") return 女 ? "浅青交领襦裙，粉色镶边" : "青灰交领长袍";
    if (名 == "头发（后）1") return 女 ? "长发及腰" : "脑后长发束起";
    for (const auto& [图, 话] : 部件说法)
        if (图 == 名) return std::string(话);
    return 名;
}
}  // namespace

std::string 描述皮肤(const std::vector<std::string>& 皮肤) {
    // The layers in the order a reader cares for them: hair first, back hair last.
    static const std::pair<const char*, size_t> 部位[] = {{"发型", 3}, {"面容", 1}, {"衣着", 2}, {"后发", 0}};
    std::string 文字;
    for (const auto& [名, k] : 部位) {
        if (k >= 皮肤.size()) continue;
        if (!文字.empty()) 文字 += "　";
        文字 += fmt::format("{0}：{1}", 名, 说法(皮肤[k]));
    }
    return 文字;
}
