#include "screens/past_lives.hpp"

#include <fmt/format.h>

#include <array>

#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/image.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "screens/summary.hpp"

namespace {
constexpr std::array<const char*, 4> 立绘层{"立绘/后发", "立绘/身体", "立绘/衣服", "立绘/头发"};
}

std::string 往生总计(const 往生录& 录, int32_t 飞升次数) {
    const auto* 长 = 录.最长寿();
    const auto* 高 = 录.最高境界();
    return fmt::format(
        "历经{0}世　飞升{1}次\n最长寿：{2}　最高境界：{3}", 录.人生总数, 飞升次数,
        长 ? fmt::format("{0}（{1}岁）", 长->名称, 长->年龄) : "无",
        高 && !高->最高境界.empty() ? fmt::format("{0}（{1}）", 高->最高境界, 高->名称) : "无");
}

std::string 往生条目文字(const 往生记录& r, bool 未了) {
    return fmt::format("{0}　{1}岁　{2}\n{3}　{4}", r.名称, r.年龄, r.最高境界.empty() ? "凡人" : r.最高境界,
                       结局说法(r, 未了), r.日期);
}

void 往生录面板::声明模板名称() {
    engine::declare_template_names("面板/往生录", {"返回", "总计", "列表", "列表/往生列表", "空"});
    engine::declare_template_names("UI/往生条目",
                                   {"立绘/后发", "立绘/身体", "立绘/衣服", "立绘/头发", "文字"});
}

void 往生录面板::start() {
    const auto& 根 = 资源->存档;
    if (!根) {
        // Opened before any slot panel read the file.
        资源->存档 = 方法脚本::读档().存档;
    }
    const auto& 录 = 资源->存档->往生;
    节点("总计").get<engine::Text>()->plain(往生总计(录, 资源->存档->飞升次数));
    节点("空").set_active(录.记录.empty());
    auto& 列表 = 节点("往生列表");
    for (const auto& r : 录.记录) {
        const bool 未了 = 资源->存档->存有此生(r.编号);
        auto 条 = engine::scene().assets().instantiate_detached("UI/往生条目");
        for (std::size_t i = 0; i < 立绘层.size(); ++i) {
            auto* 图 = 条->at(立绘层[i]).get<engine::Image>();
            auto 精灵 = i < r.皮肤.size() ? engine::assets().try_sprite(r.皮肤[i]) : nullptr;
            图->sprite(精灵);
            auto 色 = 图->color();
            色.a = 精灵 ? 255 : 0;
            图->color(色);
        }
        条->at("文字").get<engine::Text>()->plain(往生条目文字(r, 未了));
        条->local_scale({1, 1});
        条->get<engine::Button>()->on_press([r, 未了] {
            方法脚本::单例().显示面板<此生面板>("此生", 3, [r, 未了](此生面板& 面) {
                面.记录 = r;
                面.未了 = 未了;
            });
        });
        列表.add_child(std::move(条));
    }
}

void 往生录面板::点击(const std::string& 名称) {
    if (名称 == "返回") 关闭面板();
}
