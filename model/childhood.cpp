// The childhood script: one fixed event for each age from 0 to 10.
#include <fmt/format.h>
#include "model/item_filters.hpp"
#include "model/texts.hpp"
#include "model/player.hpp"
#include "model/year_parts.hpp"

using namespace fmt::literals;

namespace {

namespace 文 = 模型文字;

// A gift needs its giver and a record to give; without either the year only tells the event.
template <class 条件>
std::shared_ptr<道具> 赠送(const 年情形& 情, const std::shared_ptr<角色>& 亲, 条件 可送) {
    // The giver's realm 价值 is the price ceiling for the filter: at 50, only records of 价值 50 or
    // less qualify. The early return also skips 挑 altogether.
    if (!亲 || !亲->境界) return nullptr;
    const int32_t 价值 = 亲->境界->价值;
    return 情.挑([&](const 道具& d) { return 可送(d, 价值); });
}

}  // namespace

// Every branch except age 9 calls 情.下一年 itself; age 9 offers a choice through 忍或战 instead. Any age
// outside 0 to 9 lands in default, so age 11 would replay the event of age 10.
std::string 童年规则(const 年情形& 情) {
    const auto& z = 情.主;
    switch (情.果.年龄) {
        case 0:
            情.下一年();
            return std::string(文::出生);
        case 1: {
            // The arguments are 性别, 关系1 and 关系2. 父亲() later searches for 关系2 0 and 母亲() for 1, so
            // the gifts of ages 2 to 5 rest on these codes. The constructors draw, so building the
            // father first fixes the order of the draws.
            auto 父 = std::make_shared<角色>(情.表格, 1, 1, 0);
            情.效果(结识效果{父});
            auto 母 = std::make_shared<角色>(情.表格, 2, 1, 1);
            情.效果(结识效果{母});
            情.下一年();
            return std::string(文::叫爸爸妈妈);
        }
        case 2:
            if (auto d = 赠送(情, z.父亲(), 道具筛选::父亲赠送武器)) {
                情.效果(装上效果{装上效果::武器, d});
                情.效果(得道具效果{d, 1});
            }
            情.下一年();
            return std::string(文::父亲赠送武器);
        case 3:
            if (auto d = 赠送(情, z.母亲(), 道具筛选::母亲赠送防具)) {
                情.效果(装上效果{装上效果::防具, d});
                情.效果(得道具效果{d, 1});
            }
            情.下一年();
            return std::string(文::母亲赠送防具);
        case 4:
            // No item is picked here: the father's realm 价值 is itself the number of stones, so a
            // realm worth 50 gives 50.
            if (auto 父 = z.父亲(); 父 && 父->境界) 情.效果(得灵石效果{父->境界->价值});
            情.下一年();
            return std::string(文::父亲赠送灵石);
        case 5:
            if (auto d = 赠送(情, z.母亲(), 道具筛选::母亲赠送宠物))
                情.效果(得宠物效果{std::make_shared<角色>(情.表格, *d)});
            情.下一年();
            return std::string(文::母亲赠送宠物);
        case 6:
        case 7: {
            const int32_t 性别 = 情.性别();
            auto 玩伴 = std::make_shared<角色>(情.表格, 性别, 2, 2);
            情.效果(结识效果{玩伴});
            情.下一年();
            return fmt::format(文::儿时玩伴, "name"_a = 玩伴->名称);
        }
        case 8: {
            const int32_t 出身 = z.出身;
            // This pick goes by 出身 alone, not by a parent's realm: 0 gets 极品补药, 1 gets 中品补药,
            // anything else 下品补药.
            if (auto d = 情.挑([出身](const 道具& d) { return 道具筛选::母亲赠送丹药(d, 出身); }))
                情.效果(得道具效果{d, 20});
            情.下一年();
            return std::string(文::母亲送丹药);
        }
        case 9: {
            const int32_t 性别 = 情.性别();
            auto 恶霸 = std::make_shared<角色>(情.表格, 性别, 2, 2);
            // Replaces the name the constructor gave, before the character is handed to 情.果 and
            // the battle request.
            恶霸->名称 = 文::恶霸名称;
            情.果.人物 = 恶霸;
            情.说(std::string(文::恶霸问));
            情.忍或战(std::string(文::忍气吞声), std::string(文::选择忍气吞声), std::string(文::奋起反抗),
                      std::string(文::决定奋起反抗), false, {恶霸, 0, nullptr});
            return std::string(文::恶霸欺负);
        }
        default: {  // 10
            const int32_t 出身 = z.出身;
            auto d = 情.挑([出身](const 道具& d) { return 道具筛选::父亲传授功法(d, 出身); });
            // Advancing before the null check lets the year pass whether or not a manual was
            // found. Only the second text has an item and quality to fill in.
            情.下一年();
            if (!d) return std::string(文::父亲传授);
            情.效果(得道具效果{d, 1});
            情.效果(装上效果{装上效果::功法, d});
            return fmt::format(文::父亲传授功法, "item"_a = d->名称, "quality"_a = d->功法品质);
        }
    }
}
