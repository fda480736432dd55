#include "screens/achievement_news.hpp"

#include <system_error>
#include <vector>

#include "engine/node.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/text.hpp"
#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "model/life_record.hpp"
#include "model/character.hpp"
#include "save/achievement_file.hpp"
#include "save/save_writer.hpp"

namespace {

bool 新_ = false;

// The names reached and handed to the writer, told once the file holds them. On the scene's root,
// so a page left meanwhile (a life's end) does not lose them.
class 待告知 : public engine::Component {
  public:
    std::string type_name() const override { return "成就待告知"; }
    std::vector<std::string> 名称;
    std::filesystem::path 文件;

    void update() override {
        if (名称.empty() || 存档写入器::单例().未落盘文本(文件)) return;  // not on disk yet, or failed
        // On the screen (the window, the browser, text mode's lines), not among the messages a script
        // run prints: those are a life's record, the same with the achievements or without.
        for (const auto& n : 名称) engine::scene().show_toast("达成成就「" + n + "」");
        发声(声响::成就);
        名称.clear();
        新_ = true;
    }
};

// The book as the game last wrote it: the text on its way to the disk, else the file.
成就簿 当前簿(const std::filesystem::path& 文件) {
    if (auto 文本 = 存档写入器::单例().未落盘文本(文件))
        if (auto 簿 = 解析成就(*文本)) return std::move(*簿);
    auto 读 = 读成就(文件);
    if (!读.提示.empty()) engine::platform().toast(读.提示);
    return std::move(读.簿);
}

}  // namespace

namespace 成就记事 {

void 查看(const 人生经历& 经, const 角色& z, const 往生录& 录, int32_t 飞升次数, const std::string& 日期) {
    auto* 场 = engine::Scene::current_or_null();
    const auto& 表 = 资源脚本::单例().成就;
    if (!场 || 表.empty()) return;
    auto 数值 = 人生数值(经, 录, 飞升次数);
    数值.emplace_back("年龄", z._年龄);
    const auto 文件 = 成就路径(engine::platform().data_dir());
    成就簿 簿;
    try {
        簿 = 当前簿(文件);
    } catch (const std::system_error&) {
        return;  // the disk refuses: looked for again at the next save point
    }
    const auto 新 = 新达成(表, 簿, 数值);
    if (新.empty()) return;
    auto& 告 = 场->root().get<待告知>() ? *场->root().get<待告知>() : 场->root().add<待告知>();
    告.文件 = 文件;
    for (const auto* d : 新) {
        簿.记下({d->名称, 经.编号, z.名称, z._年龄, 日期});
        告.名称.push_back(d->名称);
    }
    存档写入器::单例().提交(文件, 序列化成就(簿));
}

bool 有新() {
    return 新_;
}

void 看过() {
    新_ = false;
}

}  // namespace 成就记事

std::string 成就按钮文字(bool 有新) {
    return 有新 ? "成就·新" : "成就";
}

void 成就标记::start() {
    刷新();
}

void 成就标记::update() {
    if (显示新_ != 成就记事::有新()) 刷新();
}

void 成就标记::刷新() {
    显示新_ = 成就记事::有新();
    if (auto* t = node().get<engine::Text>()) t->plain(成就按钮文字(显示新_));
}
