#include "battle/battle_result.hpp"

#include "engine/button.hpp"
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/routine.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"

namespace {

// Owns the banner's timer: the banner ends with its node, and a tap ends both.
class 战果横幅 : public engine::Component {
  public:
    std::string type_name() const override { return "战果横幅"; }
    void 计时() { start_routine(走开()); }

  private:
    engine::Routine 走开() {
        co_await engine::seconds(战果停留秒);
        node().destroy();
    }
};

}  // namespace

void 声明战果模板() {
    engine::declare_template_names("UI/战果", {"战果标题", "战果内容"});
}

void 显示战果(engine::Node& 页, const 战果告示& 果) {
    // One banner at a time: a new battle's result replaces one still showing.
    if (engine::Node* 旧 = 页.find("战果"); 旧 && 旧->parent() == &页) 旧->destroy();
    engine::Node& 横幅 = 方法脚本::单例().加载<engine::Node>("UI/战果");
    横幅.name("战果");
    横幅.set_parent(页);
    横幅.local_scale({1, 1});
    横幅.set_as_last_sibling();
    横幅.at("战果标题").get<engine::Text>()->plain(果.标题);
    横幅.at("战果内容").get<engine::Text>()->plain(果.内容);
    engine::Ref<engine::Node> 本(横幅);
    if (auto* 按钮 = 横幅.get<engine::Button>())
        按钮->on_press([本] {
            if (本) 本->destroy();
        });
    横幅.add<战果横幅>().计时();
}
