// Character creation on the save-slot panel: the five steps, the option buttons, the name entry,
// the look chooser and the delete button.
#include <fmt/format.h>

#include "screens/texts.hpp"

#include "framework/ad_player.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/input_field.hpp"
#include "engine/text_view.hpp"
#include "framework/confirm.hpp"
#include "framework/method_script.hpp"
#include "model/origin.hpp"
#include "screens/looks.hpp"
#include "screens/name_check.hpp"
#include "screens/life_story.hpp"
#include "screens/slot_portrait.hpp"
#include "screens/save_slots.hpp"

using namespace fmt::literals;

namespace {
constexpr const char* 分隔 = "　";  // U+3000
}

// Steps are 0 sex, 1 origin, 2 name, 3 aptitude, 4 look and 5 the summary. Only 1, 3 and 5 can
// have an explanation; the others get an empty text, which also clears what the step before left
// there.
std::string 存档::选项说明(int32_t 步骤) const {
    if (步骤 == 1) {
        std::string 文;
        for (int32_t k = 0; k < 3; ++k) 文 += 出身说明(*资源, k, 角色->cs.at(static_cast<size_t>(k))) + "\n";
        return 文 + 父母境界说明;
    }
    if (步骤 == 3) return 资质说明;
    // A life still being made has no realm yet: its numbers are rolled at 踏上仙路.
    if (步骤 == 5 && 角色 && !角色->境界 && 角色->出身 >= 0 && 角色->出身 <= 2)
        return fmt::format(页面文本::按出身掷出, "origin"_a = 出身说明(*资源, 角色->出身, 角色->出身名称()));
    return "";
}

void 存档::设置属性行(int32_t i, const std::string& 文本) {
    // Lines can hold the typed name: never read as markup.
    必取UI<engine::Text>(fmt::format("属性{0}", i)).plain(文本);
}

engine::Node& 存档::放入选项列表(engine::Node& 副本) {
    副本.set_parent(节点("选项列表"));
    副本.local_scale({1, 1});
    return 副本;
}

// v is the step now open: rows below it show what was chosen, row v shows its bare prompt, and
// later rows are blank. With v 2, rows 0 and 1 show sex and origin, row 2 asks for the name, and 3
// and 4 are empty. -1 clears the card; 5 is the summary, with every row filled.
void 存档::初始化存档属性(int32_t v) {
    if (v == -1) {
        节点("选项说明").get<engine::Text>()->plain("");
        方法->清理(节点("选项列表"), 0);
        // Emptying the list does not stop loads already under way. The new number makes their
        // callbacks destroy the late copies instead of adding them to a list they no longer belong
        // to, so each clearing of the list needs this step.
        ++选项代次_;
        for (int32_t i = 0; i < 5; ++i) 设置属性行(i, "");
        节点("1").set_active(false);
        // A look chooser left open would confirm a creation that has started over.
        节点("皮肤面板").set_active(false);
        存档立绘::显示(节点("属性卡"), nullptr);
        return;
    }
    const auto& 名 = 属性文本名称;
    for (int32_t i = 0; i < 5; ++i) {
        const auto& 提示 = 名[static_cast<size_t>(i)];
        if (i < v) {
            std::string 值;
            switch (i) {
                case 0:
                    值 = 角色->性别名称();
                    break;
                case 1:
                    值 = 角色->出身名称();
                    break;
                case 2:
                    值 = 角色->名称;
                    break;
                case 3:
                    值 = 角色->资质名称();
                    break;
                default:
                    break;
            }
            // A look has no name to print, so row 4 only says that it has been chosen.
            设置属性行(i, i == 4 ? 提示 + 分隔 + std::string(页面文本::已选定) : 提示 + 分隔 + 值);
        } else if (i == v) {
            方法->清理(节点("选项列表"), 0);
            ++选项代次_;
            设置属性行(i, 提示);
            节点("选项说明").get<engine::Text>()->plain(选项说明(v));
            if (v == 0 || v == 1 || v == 3) {
                const auto& 表 = v == 0 ? 角色->xb : v == 1 ? 角色->cs : 角色->zz;
                const std::string 属性名 = v == 0 ? "性别" : v == 1 ? "出身" : "资质";
                // Option 0 of each of these steps is the one labelled as needing an ad; 1 and 2
                // are free.
                for (int32_t k = 0; k < 3; ++k)
                    创建选项按钮(v, 属性名, k, 表.at(static_cast<size_t>(k)), k == 0, "选项按钮");
            } else if (v == 2) {
                创建输入框();
            } else if (v == 4) {
                // Loaded at once rather than in the background, so no generation check is needed
                // here.
                engine::Node& 选择 = 放入选项列表(方法->加载<engine::Node>("UI/选项按钮"));
                选择.at("t1").get<engine::Text>()->plain("选择");
                选择.at("t2").get<engine::Text>()->plain("");
                选择.get<engine::Button>()->on_press([this] { 显示皮肤面板(); });
            }
        } else {
            设置属性行(i, "");
        }
    }
    if (v == 5) {
        节点("选项说明").get<engine::Text>()->plain(选项说明(v));
        方法->清理(节点("选项列表"), 0);
        ++选项代次_;
        engine::Node& 删档 = 放入选项列表(方法->加载<engine::Node>("UI/删档按钮"));
        // Only a used slot shows the summary (v 5): what a delete loses is a whole life.
        删档.get<engine::Button>()->on_press([this] {
            // The question is answered later, when this panel may be gone: the Ref is then empty
            // and nothing is deleted.
            请确认(std::string(页面文本::删档之问), [本 = engine::Ref<存档>(this)] {
                if (本) 本->删除存档();
            });
        });
        节点("1").set_active(!玩家->经历.已了);
        存档立绘::显示(节点("属性卡"), 角色.get());
        if (玩家->经历.已了) 已了此生();
        // An empty slot in the root means that this life is still being made and not yet stored
        // there; only then is 一命选项 called.
        if (!资源->存档->存档数组.at(static_cast<size_t>(操作存档索引))) 一命选项();
    }
}

void 存档::创建选项按钮(int32_t 操作索引, const std::string& /*属性名称*/, int32_t 属性索引,
                        const std::string& 属性内容, bool 广告, const std::string& 按钮名称) {
    // Taken when the load is asked for and compared when it finishes. If the player has moved from
    // step 0 to step 1 meanwhile, the numbers differ and the late button is dropped.
    const uint64_t 代次 = 选项代次_;
    方法->异步加载<engine::Node>(
        "UI/" + 按钮名称,
        [this, 代次, 操作索引, 属性索引, 属性内容, 广告](engine::Node& 副本) {
            if (代次 != 选项代次_) {
                副本.destroy();
                return;
            }
            放入选项列表(副本);
            副本.at("t1").get<engine::Text>()->plain(属性内容);
            副本.at("t2").get<engine::Text>()->plain(广告 ? "广告" : "");
            副本.get<engine::Button>()->on_press([this, 操作索引, 属性索引, 属性内容] {
                if (属性索引 != 0) {
                    更新属性(操作索引, 属性索引, 属性内容);
                    return;
                }
                // The premium choice comes with a video; its reward fires "更新属性".
                if (const auto* 奖励 = 创建属性的广告(操作索引)) 资源->gg->播放广告(奖励->种类);
            });
        },
        this);
}

// Stores the choice and opens the next step: 步骤 1 with 索引 2 sets 出身 to 2 and goes on to the name
// entry. Both the free buttons and an ad's reward end here. Steps 2 and 4 store nothing here, as
// 确认名字 and 确定外形 do that for the name and the look.
void 存档::更新属性(int32_t 步骤, int32_t 索引, std::string 内容) {
    if (!角色) return;  // no creation under way: a grant has nothing to apply to
    if (步骤 == 3)
        角色->资质 = 索引;
    else if (步骤 == 1)
        角色->出身 = 索引;
    else if (步骤 == 0)
        角色->性别 = 索引;
    if (步骤 >= 0 && 步骤 < 5) 设置属性行(步骤, 属性文本名称[static_cast<size_t>(步骤)] + 分隔 + 内容);
    初始化存档属性(步骤 + 1);
}

void 存档::创建输入框() {
    const uint64_t 代次 = 选项代次_;
    方法->异步加载<engine::Node>(
        "UI/输入框",
        [this, 代次](engine::Node& 副本) {
            if (代次 != 选项代次_) {
                副本.destroy();
                return;
            }
            放入选项列表(副本);
            // The handlers sit on nodes inside this copy, so they hold a Ref to it and do nothing
            // once it is gone. The button and the field's submit both lead to 确认名字.
            engine::Ref<engine::Node> 输入(副本);
            副本.at("输入框/按钮").get<engine::Button>()->on_press([this, 输入] {
                if (输入) 确认名字(*输入);
            });
            副本.at("输入框").get<engine::InputField>()->on_submit([this, 输入](const std::string&) {
                if (输入) 确认名字(*输入);
            });
        },
        this);
}

void 存档::确认名字(engine::Node& 输入) {
    auto& 框 = *输入.at("输入框").get<engine::InputField>();
    const std::string 名字 = 框.text();
    const std::string 问题 = 名字问题(名字, 框.character_limit());
    // Set even when the name is fine: the empty text wipes the hint left by an earlier refused
    // try.
    输入.at("提示").get<engine::Text>()->plain(问题);
    if (!问题.empty()) return;
    角色->名称 = 名字;
    设置属性行(2, 属性文本名称[2] + 分隔 + 名字);
    初始化存档属性(3);
}

void 存档::显示皮肤面板() {
    节点("皮肤面板").set_active(true);
    // Takes the same path as a press on 随机皮肤, so the chooser opens with a look already drawn.
    点击("随机皮肤");
}

void 存档::掷出皮肤() {
    皮肤 = 掷皮肤(角色 ? 角色->性别 : 2);
    if (auto* 文字 = 节点("皮肤面板").get<engine::TextView>()) 文字->body([this] { return 描述皮肤(皮肤); });
    // Pairs each image node with its part's index in 皮肤, so the order of the parts there must
    // match these numbers.
    const std::pair<const char*, size_t> 图层[] = {{"后发", 0}, {"身体", 1}, {"衣服", 2}, {"头发", 3}};
    for (const auto& [图名, k] : 图层) {
        auto& 图 = 必取UI<engine::Image>(图名);
        图.sprite(方法->加载<engine::Sprite>(皮肤[k]));
        图.set_native_size();
    }
}

void 存档::确定外形() {
    if (!角色) return;  // the chooser is only reachable in a creation; nothing to give a look to
    // Until this point a drawn look lives only in the panel's 皮肤; drawing again leaves the
    // character as it was.
    角色->皮肤数组 = 皮肤;
    初始化存档属性(5);
    节点("皮肤面板").set_active(false);
}

void 存档::删除存档() {
    auto& 槽 = 资源->存档->存档数组.at(static_cast<size_t>(操作存档索引));
    // Must come before the slot is emptied, because the record for 往生录 is made from the life still
    // in it. The save comes last, so that it holds both the empty slot and that record.
    if (槽) 此生记事::删档(*槽);
    槽 = nullptr;
    初始化存档();
    初始化存档属性(-1);
    方法->存档();
}
