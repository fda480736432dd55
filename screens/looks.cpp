/*
 * Picks the four sprite paths of a look and turns such a list into words; both rely on the same
 * fixed order of layers.
 */
#include "screens/looks.hpp"

#include <fmt/format.h>

#include "framework/method_script.hpp"

std::vector<std::string> 掷皮肤(int32_t 性别) {
    bool 男 = 性别 == 1;
    if (性别 == 0) 男 = 方法脚本::随机数(0.0f, 1.0f) <= 0.5f;
    if (男) return {"皮肤/男/头发（后）1", "皮肤/男/头像男1", "皮肤/男/衣服1", "皮肤/男/头发（男）1"};
    const int32_t n = 方法脚本::随机数(1, 6);
    return {"皮肤/女/头发（后）1", "皮肤/女/头像女1", "皮肤/女/衣服1",
            fmt::format("皮肤/女/头发（女）{0}", n)};
}

std::string 描述皮肤(const std::vector<std::string>& 皮肤) {
    // The layers in the order a reader cares for them: hair first, back hair last.
    static const std::pair<const char*, size_t> 部位[] = {{"发型", 3}, {"面容", 1}, {"衣着", 2}, {"后发", 0}};
    std::string 文字;
    for (const auto& [名, k] : 部位) {
        // A list with fewer than four paths just leaves out the parts it lacks.
        if (k >= 皮肤.size()) continue;
        const std::string& 路径 = 皮肤[k];
        // Only the last part of the path is told: 皮肤/男/衣服1 gives 衣服1.
        const size_t 斜 = 路径.rfind('/');
        if (!文字.empty()) 文字 += "　";
        文字 += fmt::format("{0}：{1}", 名, 斜 == std::string::npos ? 路径 : 路径.substr(斜 + 1));
    }
    return 文字;
}
