/*
 * Turns battle records into display text without changing them. An action becomes one line that
 * grows with its progress, and a battle's end becomes a title with newline-separated details,
 * which 战果行 then flattens into a single line.
 */
#include "model/battle_lines.hpp"

#include <fmt/format.h>

#include "model/item.hpp"

namespace {
constexpr const char* 减号 = "−";  // U+2212: reads as a minus, not a dash, beside CJK text
}

std::string 行动文字(const 战斗行动& a) {
    // Heals return here because they have no target and no landing to report.
    switch (a.种类) {
        case 行动种类::回血:
            return fmt::format("{0} {1} 回血+{2}", a.出手名称, a.招式, a.数值);
        case 行动种类::回灵:
            return fmt::format("{0} {1} 回蓝+{2}", a.出手名称, a.招式, a.数值);
        default:
            break;
    }
    std::string 行 = a.出手名称;
    if (!a.招式.empty()) 行 += " " + a.招式;  // a weapon without attack words

    if (a.种类 == 行动种类::功法) 行 += fmt::format("（灵力{0}{1}）", 减号, a.消耗);
    行 += " → " + a.目标名称;
    // Before landing, 数值 is already set but must not be shown, so the line stops at the target's
    // name.
    if (!a.已落地) return 行;
    if (a.落空) return 行 + " 落空";
    行 += fmt::format(" {0}{1}", 减号, a.数值);
    if (a.倒下) 行 += " 阵亡";
    return 行;
}

std::string 发言文字(const std::string& 名称, const std::string& 发言) {
    return 名称 + "：" + 发言;
}

std::string 回合标题(int32_t 回合) {
    return fmt::format("第{0}回合", 回合);
}

std::string 逃跑文字(const std::string& 名称, bool 成功) {
    return 名称 + (成功 ? " 逃跑成功" : " 逃跑失败");
}

战果告示 战果文字(int32_t v, int64_t 灵石, const 道具* 奖品, const std::vector<std::string>& 阵亡) {
    战果告示 果;
    std::string 行;
    // The newline goes before every part but the first, so 内容 never starts or ends with an empty
    // line.
    auto 加 = [&](const std::string& s) { 行 += (行.empty() ? "" : "\n") + s; };
    if (v == 1) {
        果.标题 = "胜利";
        加(fmt::format("获得灵石{0}", 灵石));
        if (奖品) 加("获得" + 奖品->名称);
    } else {
        果.标题 = "败北";
    }
    if (!阵亡.empty()) {
        std::string 名单;
        for (const auto& 名 : 阵亡) 名单 += (名单.empty() ? "" : "、") + 名;
        加("阵亡：" + 名单);
    }
    果.内容 = 行;
    return 果;
}

std::string 战果行(const 战果告示& 果) {
    std::string 行 = 果.标题;
    size_t 起 = 0;
    while (起 < 果.内容.size()) {
        size_t 止 = 果.内容.find('\n', 起);
        // The last part has no newline after it, so it runs to the end; empty 内容 skips the loop
        // and leaves the title alone.
        if (止 == std::string::npos) 止 = 果.内容.size();
        行 += "　" + 果.内容.substr(起, 止 - 起);
        起 = 止 + 1;
    }
    return 行;
}
