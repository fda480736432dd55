/*
 * Shows one life's story read-only: start() puts the name in the title, opens a reader on the
 * life's story file and hands it to 展开往年, which fills the list and goes on reading in a routine of
 * this panel.
 */
#include "screens/story_view.hpp"

#include <fmt/format.h>
#include "screens/texts.hpp"

#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "engine/text_view.hpp"
#include "save/save_writer.hpp"
#include "save/story_file.hpp"
#include "screens/story_columns.hpp"

using namespace fmt::literals;

std::string 生平标题(const std::string& 名称) {
    return fmt::format(页面文本::生平标题, "name"_a = 名称);
}

void 生平面板::声明模板名称() {
    engine::declare_template_names("面板/生平", {"返回", "标题", "内容", "内容/生平列表", "空"});
}

void 生平面板::start() {
    节点("标题").get<engine::Text>()->plain(生平标题(名称));
    if (auto* 读法 = node().get<engine::TextView>()) 读法->title(生平标题(名称));
    const auto 文件 = 生平路径(engine::platform().data_dir(), 编号);
    // Every year: an ended life has no year still to be played again.
    auto 读者 = std::make_unique<生平读者>(文件, INT32_MAX, 存档写入器::单例().未落盘追加(文件));
    // No second list is passed, so only log lines are shown and the empty template name goes
    // unused.
    const bool 有 = 展开往年(*this, std::move(读者), 节点("生平列表"), "UI/日志文本", nullptr, {});
    节点("空").set_active(!有);
}

void 生平面板::点击(const std::string& 名称) {
    if (名称 == "返回") 关闭面板();
}
