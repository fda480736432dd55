/*
 * Builds characters and derives their readable figures from base fields plus realm and equipment.
 * The constructors that take the tables, and 生成主角, settle a realm through 掷境界 before they fill
 * health and spirit, since the limits cannot be read without one. _血量 and _灵力 are raw stores that
 * may pass the limit or go below zero; their getters bring them into range. Parents and friends
 * are rolled against the current slot's protagonist, who must be in place first.
 */
#include "model/character.hpp"

#include <algorithm>
#include <cmath>

#include "model/errors.hpp"
#include "model/origin.hpp"
#include "model/random.hpp"
#include "model/random_helpers.hpp"
#include "model/tables.hpp"

namespace {

const std::string& 查表(const std::vector<std::string>& 表, int32_t 代码, const char* 名) {
    if (代码 < 0 || static_cast<std::size_t>(代码) >= 表.size())
        throw 规则错误(std::string(名) + "代码 " + std::to_string(代码) + " 不在表中");
    return 表[static_cast<std::size_t>(代码)];
}

// Catches the range error only to add the item's name and the field, so a bad table row can be
// found from the message.
int32_t 掷道具范围(const 道具& 行, const char* 字段, const std::string& 范围) {
    try {
        return 切割属性(范围);
    } catch (const 规则错误& e) {
        throw 规则错误("道具「" + 行.名称 + "」的 " + 字段 + "：" + e.what());
    }
}

// The protagonist of the current slot: parents and friends are made relative to it.
const 角色& 主角(const 游戏表格& 表) {
    auto 槽 = 表.玩家();
    if (!槽->角色) throw 规则错误("当前存档还没有主角");
    return *槽->角色;
}

}  // namespace

// Each call makes a new 境界 from the table's row, so two characters never share one.
std::shared_ptr<境界> 掷境界(const 游戏表格& 表格, int32_t 键) {
    const auto& 表 = 表格.境界生成规则;
    auto it = 表.find(键);
    if (it == 表.end() || !it->second) throw 规则错误("境界生成规则表中没有键 " + std::to_string(键));
    return std::make_shared<境界>(*it->second);
}

角色::角色()
    : xb{"雌雄共体", "男", "女"},
      cs{"修仙世家", "豪门", "凡人"},
      zz{"天资", "优秀", "普通"},
      gx1{"玩家", "亲人", "好友", "道侣", "宠物"},
      gx2(关系键.begin(), 关系键.end()) {}

std::string_view 关系键名(int32_t 代码) {
    if (代码 < 0 || static_cast<std::size_t>(代码) >= 关系键.size())
        throw 规则错误("关系2代码 " + std::to_string(代码) + " 不在表中");
    return 关系键[static_cast<std::size_t>(代码)];
}

角色::角色(const 游戏表格& 表, const ::道具& 行) : 角色() {
    名称 = 行.名称;
    性别 = 随机数(0, 2);
    境界索引 = 掷道具范围(行, "等级", 行.等级);
    境界 = 掷境界(表, 境界索引);
    _血量上限 = 掷道具范围(行, "基础血量", 行.基础血量);
    _血量 = _血量上限 + 境界->血量;
    _灵力上限 = 掷道具范围(行, "基础灵力", 行.基础灵力);
    _灵力 = _灵力上限 + 境界->灵力;
    _攻击 = 掷道具范围(行, "基础攻击力", 行.基础攻击力);
    _防御 = 掷道具范围(行, "基础防御力", 行.基础防御力);
    _年龄上限 = 掷道具范围(行, "基础年龄", 行.基础年龄);
    攻击文字 = 行.攻击文字;
    关系1 = 4;
    关系2 = 6;
}

// Only 关系1 1 and 2 get a realm here, and 初始化属性 throws without one. It runs last because it adds
// the realm's health and spirit to the base rolls.
角色::角色(const 游戏表格& 表, int32_t 性别_, int32_t 关系1_, int32_t 关系2_) : 角色() {
    性别 = 性别_;
    关系1 = 关系1_;
    关系2 = 关系2_;
    if (关系1 == 2)
        朋友属性(表);
    else if (关系1 == 1)
        父母属性(表);
    初始化属性();
}

const ::境界& 角色::所在境界() const {
    if (!境界) throw 规则错误("角色「" + 名称 + "」没有境界");
    return *境界;
}

int32_t 角色::血量上限() const {
    return _血量上限 + 所在境界().血量;
}
// With a limit of 100, a stored 112 reads 100 and a stored −7 reads 0.
int32_t 角色::血量() const {
    return _血量 < 0 ? 0 : std::min(_血量, 血量上限());
}
int32_t 角色::灵力上限() const {
    return _灵力上限 + 所在境界().灵力;
}
int32_t 角色::灵力() const {
    return _灵力 < 0 ? 0 : std::min(_灵力, 灵力上限());
}
int32_t 角色::攻击() const {
    return _攻击 + 所在境界().攻击力 + (武器 ? 武器->攻击力 : 0);
}
int32_t 角色::防御() const {
    return _防御 + 所在境界().防御力 + (防具 ? 防具->防御力 : 0);
}
int32_t 角色::年龄上限() const {
    return _年龄上限 + 所在境界().年龄;
}

const std::string& 角色::性别名称() const {
    return 查表(xb, 性别, "性别");
}
const std::string& 角色::出身名称() const {
    return 查表(cs, 出身, "出身");
}
const std::string& 角色::资质名称() const {
    return 查表(zz, 资质, "资质");
}
const std::string& 角色::关系1名称() const {
    return 查表(gx1, 关系1, "关系1");
}
const std::string& 角色::关系2名称() const {
    return 查表(gx2, 关系2, "关系2");
}

bool 角色::打架嘎() const {
    // A negative store settles it before the realm is needed; otherwise exactly zero counts as
    // fallen.
    return _血量 < 0 || std::min(_血量, 血量上限()) == 0;
}
bool 角色::寿命嘎() const {
    return _年龄 > 年龄上限();
}

std::shared_ptr<角色> 角色::在世亲人(int32_t 关系2_) const {
    for (const auto& 亲人 : 亲人列表)
        if (亲人 && 亲人->关系2 == 关系2_ && !亲人->寿命嘎() && !亲人->打架嘎()) return 亲人;
    return nullptr;
}
std::shared_ptr<角色> 角色::父亲() const {
    return 在世亲人(0);
}
std::shared_ptr<角色> 角色::母亲() const {
    return 在世亲人(1);
}

// 出身 must be set before this call, as the talent range is taken from it.
void 角色::生成主角(const 游戏表格& 表) {
    关系1 = 0;
    关系2 = 7;
    玩家属性(表);
    初始化属性();
}

void 角色::玩家属性(const 游戏表格& 表) {
    境界索引 = 1;
    境界 = 掷境界(表, 1);
    const 范围 天赋范围 = 出身天赋范围(出身);
    _天赋 = 随机数(天赋范围.低, 天赋范围.高);
}

void 角色::初始化属性() {
    const auto& 境 = 所在境界();
    _血量上限 = 随机数(50, 100);
    const int32_t s = 随机数(25, 50);
    _灵力上限 = s;
    _血量 = _血量上限 + 境.血量;
    _灵力 = s + 境.灵力;
    _攻击 = 随机数(2, 5);
    _防御 = 0;
    _年龄上限 = 随机数(60, 80);
    // Overrides whatever sex was set earlier, so it has to come after the parent and friend steps.
    if (境.等级 >= 40) 性别 = 0;
    学习功法倒计时 = -1;
}

void 角色::父母属性(const 游戏表格& 表) {
    名称 = 随机名字();
    _年龄 = 随机数(15, 35);
    // Drawn one higher and lowered, as the tables were laid out for it.
    const 范围 父母范围 = 出身父母境界范围(主角(表).出身);
    境界索引 = 随机数(父母范围.低 + 1, 父母范围.高 + 1) - 1;
    境界 = 掷境界(表, 境界索引);
    _天赋 = 境界->天赋;
}

void 角色::朋友属性(const 游戏表格& 表) {
    名称 = 随机名字();
    const 角色& 主 = 主角(表);
    if (关系2 == 2) {
        _年龄 = 随机数(5, 7);
    } else {
        // A third of the protagonist's lifespan, rounded down: a limit of 80 lets the friend be 5
        // to 26.
        const auto m = static_cast<int32_t>(std::floor(static_cast<float>(主.年龄上限()) / 3.0f));
        _年龄 = 随机数(5, m);
    }
    const auto 槽 = 表.玩家();
    if (!槽->地点) throw 规则错误("当前存档没有地点");
    const int32_t 下限 = 槽->地点->价值1();
    const int32_t 上限 = 槽->地点->价值2();
    const std::vector<int32_t> 候选 = 表.价值内境界(下限, 上限);
    if (候选.empty())
        throw 规则错误("地点「" + 槽->地点->名称 + "」的价值范围 " + 槽->地点->价值范围 + " 内没有境界");
    境界索引 = 候选[static_cast<std::size_t>(随机数(0, static_cast<int32_t>(候选.size()) - 1))];
    境界 = 掷境界(表, 境界索引);
    _天赋 = 境界->天赋;
    // Below index 40 a friend asked for with sex 0 is redrawn as 1 or 2; any other sex is kept.
    if (境界索引 < 40 && 性别 == 0) 性别 = 随机数(1, 2);
}

void 角色::恢复血灵() {
    // The 15% is formed in single precision and rounded down; the result is capped only on reading.
    const auto 回血量 = static_cast<int32_t>(std::floor(static_cast<float>(血量上限()) * 0.15f));
    const auto 回灵量 = static_cast<int32_t>(std::floor(static_cast<float>(灵力上限()) * 0.15f));
    // Starts from the capped reading, so surplus does not pile up over the years: with a limit of
    // 241 the gain is 36, a reading of 230 is stored as 266, and next year counts from 241 again.
    _血量 = 血量() + 回血量;
    _灵力 = 灵力() + 回灵量;
}
