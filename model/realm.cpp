/*
 * Rolls a realm from its rule, one draw per range. A bad range is rethrown with the rule and
 * field, which the inner message lacks.
 */
#include "model/realm.hpp"

#include "model/errors.hpp"
#include "model/random_helpers.hpp"

namespace {

int32_t 掷范围(const 境界生成规则& 规则, const char* 字段, const std::string& 范围) {
    try {
        return 切割属性(范围);
    } catch (const 规则错误& e) {
        throw 规则错误("境界生成规则 " + std::to_string(规则.索引) + "（" + 规则.名称 + "）的 " + 字段 +
                       "：" + e.what());
    }
}

}  // namespace

境界::境界(const 境界生成规则& 规则) : 索引(规则.索引), 名称(规则.名称), 等级(规则.等级) {
    // The order of these rolls is the order of the draws.
    天赋 = 掷范围(规则, "天赋", 规则.天赋);
    血量 = 掷范围(规则, "血量", 规则.血量);
    灵力 = 掷范围(规则, "灵力", 规则.灵力);
    攻击力 = 掷范围(规则, "攻击力", 规则.攻击力);
    防御力 = 掷范围(规则, "防御力", 规则.防御力);
    年龄 = 掷范围(规则, "年龄", 规则.年龄);
    价值 = 规则.价值;
}
