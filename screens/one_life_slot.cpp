// 一命 on the save-slot panel's summary: the toggle of a life being made (off unless pressed) and,
// for a 一命 life that has ended, its "此生" in place of the start button.
#include "engine/button.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/registry.hpp"
#include "screens/save_slots.hpp"
#include "screens/summary.hpp"

namespace {
constexpr const char* 一命说明 = "一命：只此一生，结束吧即是终局，不可广告复活、广告延寿";

const char* 一命标签(bool 开) {
    return 开 ? "一命：是" : "一命：否";
}
}  // namespace

void 存档::一命选项() {
    engine::Node& 钮 = 放入选项列表(方法->加载<engine::Node>("UI/选项按钮"));
    钮.name("一命");
    钮.at("t1").get<engine::Text>()->plain(一命标签(玩家->经历.一命));
    钮.at("t2").get<engine::Text>()->plain("");
    engine::Ref<engine::Node> 柄(钮);
    钮.get<engine::Button>()->on_press([this, 柄] {
        if (!玩家 || !柄) return;
        玩家->经历.一命 = !玩家->经历.一命;
        柄->at("t1").get<engine::Text>()->plain(一命标签(玩家->经历.一命));
        // Told while chosen; off, the summary reads as it always has.
        const std::string 说明 = 选项说明(5);
        节点("选项说明")
            .get<engine::Text>()
            ->plain(玩家->经历.一命 ? 说明 + (说明.empty() ? "" : "\n") + 一命说明 : 说明);
    });
}

void 存档::已了此生() {
    const auto* 记录 = 资源->存档->往生.找(玩家->经历.编号);
    if (!记录) return;  // the book lost it: the slot still reads as ended, and may be freed
    engine::Node& 钮 = 放入选项列表(方法->加载<engine::Node>("UI/选项按钮"));
    钮.name("此生");
    钮.at("t1").get<engine::Text>()->plain("此生");
    钮.at("t2").get<engine::Text>()->plain("已终");
    钮.get<engine::Button>()->on_press([r = *记录] {
        方法脚本::单例().显示面板<此生面板>("此生", 3, [r](此生面板& 面) {
            面.记录 = r;
            面.未了 = false;
        });
    });
}
