/*
 * Turns the record of a life into text, and shows it on a panel or draws it as a PNG card. 填写
 * fills both the panel's own node and the separate copy that 写卡片 lays out, so screen and picture
 * carry the same content. The flag 未了 runs through all of it and picks the wording for a life that
 * is still going on. The save button and the driver's "card" verb both end in 写卡片.
 */
#include "screens/summary.hpp"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>

#include "engine/driver.hpp"
#include "engine/image.hpp"
#include "engine/platform.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "engine/text_view.hpp"
#include "engine/user_dirs.hpp"
#include "framework/method_script.hpp"
#include "framework/sound.hpp"
#include "screens/achievement_news.hpp"
#include "screens/achievements.hpp"
#include "screens/life_verdict.hpp"
#include "screens/story_view.hpp"
#include "screens/texts.hpp"

namespace {

// The order is that of the record's 皮肤 list: entry 0 goes to 立绘/后发, entry 3 to 立绘/头发. The strings
// are also node names in the template.
constexpr std::array<const char*, 4> 立绘层{"后发", "身体", "衣服", "头发"};

std::string 列举(const std::vector<std::string>& 名, std::string_view 无 = 页面文本::无) {
    if (名.empty()) return std::string(无);
    std::string s;
    for (std::size_t i = 0; i < 名.size(); ++i) {
        if (i) s += 页面文本::列举分隔;
        s += 名[i];
    }
    return s;
}

// A file name from a typed name: no folders, no control characters.
std::string 文件名字(const std::string& 名) {
    std::string s;
    // The unsigned type matters: as signed chars, the UTF-8 bytes of a Chinese name would be
    // negative, count as below 0x20 and all become "_". With it, "a/b" becomes "a_b" and Chinese
    // stays whole.
    for (unsigned char c : 名) s += (c == '/' || c == '\\' || c < 0x20) ? '_' : static_cast<char>(c);
    return s.empty() ? std::string(页面文本::无名) : s;
}

}  // namespace

std::string 结局文字(const std::string& 结局) {
    if (结局 == "寿终") return std::string(页面文本::寿终文字);
    if (结局 == "战死") return std::string(页面文本::战死文字);
    if (结局 == "飞升") return std::string(页面文本::飞升文字);
    if (结局 == "删档") return std::string(页面文本::删档文字);
    // An ending without a text of its own is shown as it was recorded.
    return 结局;
}

// For an unfinished life only 寿终 and 战死 have their own sentence; any other ending, 飞升 for one, has
// its usual text set into a general one.
std::string 结局说法(const 往生记录& r, bool 未了) {
    if (!未了) return 结局文字(r.结局);
    using namespace fmt::literals;
    if (r.结局 == "寿终") return std::string(页面文本::寿终未了);
    if (r.结局 == "战死") return std::string(页面文本::战死未了);
    return fmt::format(页面文本::此生未了, "end"_a = 结局文字(r.结局));
}

std::string 此生标题(bool 未了) {
    return std::string(未了 ? 页面文本::此生至今标题 : 页面文本::此生标题文字);
}

// Nothing is put between the parts here, so line breaks have to come from the texts themselves.
std::string 此生文字(const 往生记录& r, bool 未了) {
    using namespace fmt::literals;
    namespace 文 = 页面文本;
    const std::string 境界 = r.最高境界.empty() ? std::string(文::凡人) : r.最高境界;
    std::string s;
    s += fmt::format(文::身世行, "name"_a = r.名称, "sex"_a = r.性别, "origin"_a = r.出身);
    s += fmt::format(文::资质行, "aptitude"_a = r.资质, "talent"_a = r.天赋);
    if (未了)
        s += fmt::format(文::至今行, "age"_a = r.年龄, "end"_a = 结局说法(r, true));
    else
        s += fmt::format(文::享年行, "age"_a = r.年龄, "end"_a = 结局文字(r.结局));
    s += fmt::format(文::最高境界行, "realm"_a = 境界, "age"_a = r.最高境界年龄);
    s += fmt::format(文::灵石战斗行, "stones"_a = r.灵石, "won"_a = r.胜, "lost"_a = r.负);
    s += fmt::format(文::道侣行, "names"_a = r.道侣.empty() ? std::string(文::无) : r.道侣);
    s += fmt::format(文::好友行, "names"_a = 列举(r.好友));
    s += fmt::format(文::宠物行, "names"_a = 列举(r.宠物));
    s += fmt::format(文::法宝行, "names"_a = 列举(r.法宝));
    s += fmt::format(文::功法行, "names"_a = 列举(r.功法));
    return s + 此生评语(r);
}

std::string 此生概要(const 往生记录& r, bool 未了) {
    using namespace fmt::literals;
    return fmt::format(
        页面文本::概要, "realm"_a = r.最高境界.empty() ? std::string(页面文本::凡人) : r.最高境界,
        "lived"_a = 未了 ? 页面文本::至今 : 页面文本::享年, "age"_a = r.年龄, "end"_a = 结局说法(r, 未了));
}

std::filesystem::path 图片目录() {
    // The pictures folder, or the home folder: never a hidden one the player would not look into.
    if (auto 目录 = engine::user_dir("PICTURES"); !目录.empty()) return 目录;
    return engine::platform().data_dir();
}

void 此生面板::声明模板名称() {
    engine::declare_template_names("面板/此生", {"标题", "立绘/后发", "立绘/身体", "立绘/衣服", "立绘/头发",
                                                 "名称", "内容/内容列表/详情", "内容/内容列表/里程碑", "概要",
                                                 "落款", "保存图片", "生平", "成就", "返回首页"});
    生平面板::声明模板名称();
}

namespace {

// The summary of r into a copy of 面板/此生: the screen and the card are filled alike.
void 填写(engine::Node& 面, const 往生记录& 记录, bool 未了) {
    面.at("标题").get<engine::Text>()->plain(此生标题(未了));
    if (auto* 读法 = 面.get<engine::TextView>()) 读法->title(此生标题(未了));
    for (std::size_t i = 0; i < 立绘层.size(); ++i) {
        auto* 图 = 面.at(std::string("立绘/") + 立绘层[i]).get<engine::Image>();
        // A record may hold fewer than four looks, and a sprite may not be found: both give null
        // here.
        auto 精灵 = i < 记录.皮肤.size() ? engine::assets().try_sprite(记录.皮肤[i]) : nullptr;
        图->sprite(精灵);
        auto 色 = 图->color();
        // An image without a sprite would still paint its plain colour, as the start-up error
        // screen's background does, so the layer is made transparent. Only alpha changes; the
        // template's tint stays.
        色.a = 精灵 ? 255 : 0;
        图->color(色);
        if (精灵) 图->set_native_size();
    }
    面.find_descendant("名称")->get<engine::Text>()->plain(记录.名称);
    面.at("概要").get<engine::Text>()->plain(此生概要(记录, 未了));
    面.find_descendant("详情")->get<engine::Text>()->plain(此生文字(记录, 未了));
    std::string 事;
    for (const auto& m : 记录.里程碑列表) {
        if (!事.empty()) 事 += "\n";
        事 += fmt::format("{0}岁　{1}", m.年龄, m.文字);
    }
    面.find_descendant("里程碑")->get<engine::Text>()->plain(事.empty() ? std::string(页面文本::平淡一生)
                                                                        : 事);
}

// The card: its own copy of the summary laid out at 1080 × 1920 canvas units, at the standard
// text size (a picture to keep and share), without the buttons, drawn alone into the PNG.
constexpr engine::Vec2 卡片尺寸{1080, 1920};

// Puts a temporary copy of the template under the live scene's root, fills it, lays it out and
// draws only that node. The panel on screen is not touched.
void 写卡片(const 往生记录& 记录, bool 未了, const std::filesystem::path& 文件) {
    auto& 场景 = engine::scene();
    auto 副本 = 场景.assets().instantiate_detached("面板/此生");
    engine::Node& 卡 = 场景.root().add_child(std::move(副本));
    // The copy leaves the scene on every way out, also when layout or drawing throws: 点击 catches
    // that error and the game goes on.
    struct 用后即去 {
        engine::Node& n;
        ~用后即去() {
            n.set_active(false);
            n.destroy();
        }
    } 去{卡};
    // Both anchors sit on one point, so the card keeps its fixed size instead of stretching with
    // the root.
    卡.anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    卡.pivot({0.5f, 0.5f});
    卡.anchored_position({0, 0});
    卡.size(卡片尺寸);
    卡.local_scale({1, 1});
    for (const char* 钮 : {"保存图片", "生平", "成就", "返回首页"}) 卡.at(钮).set_active(false);
    卡.at("落款").set_active(true);
    // A std::function, because the lambda has to call itself by name to walk down the children. It
    // runs before the layout, since the text size decides how tall the list gets.
    std::function<void(engine::Node&)> 标准字号 = [&](engine::Node& n) {
        if (auto* t = n.get<engine::Text>()) t->scalable(false);
        for (engine::Node* 子 : n.children()) 标准字号(*子);
    };
    标准字号(卡);
    填写(卡, 记录, 未了);
    // No buttons below: the lines may reach further down, and what is still too tall is shrunk to fit.
    auto& 内容 = 卡.at("内容");
    内容.offset_min({内容.offset_min().x, 80});
    // The heights read below are only right once the filled text has been laid out.
    场景.layout();
    auto& 列表 = 内容.at("内容列表");
    const float 可用 = 内容.rect_size().y, 所需 = 列表.rect_size().y;
    // With 1200 units free and 1500 needed, the list is scaled by 0.8 on both axes, which keeps
    // its proportions. A list that fits is never enlarged, and the test for zero keeps the
    // division valid.
    if (所需 > 可用 && 所需 > 0) {
        列表.local_scale({可用 / 所需, 可用 / 所需});
        场景.layout();
    }
    engine::save_node_shot(场景, 卡, 文件, static_cast<int>(卡片尺寸.x), static_cast<int>(卡片尺寸.y));
}

}  // namespace

// The record and 未了 must be set before the first showing: they are read into the nodes here, and a
// later change would not appear.
void 此生面板::start() {
    填写(node(), 记录, 未了);
    节点("成就").add<成就标记>();
}

// Throws when the folder can't be made; the caller handles it. The same name and date give the
// same path again.
std::filesystem::path 此生面板::保存图片() {
    const auto 目录 = 图片目录();
    std::filesystem::create_directories(目录);
    const auto 文件 = 目录 / ("仙路-" + 文件名字(记录.名称) + "-" + 记录.日期 + ".png");
    写卡片(记录, 未了, 文件);
    return 文件;
}

void 此生面板::点击(const std::string& 名称) {
    if (名称 == "返回首页") {
        来到(场合::首页);
        关闭面板();
    } else if (名称 == "成就") {
        方法脚本::单例().显示面板<成就面板>("成就", 3, nullptr);
    } else if (名称 == "生平") {
        // The record is copied into the callback, so it does not depend on this panel still being
        // there. It sets the id and name that 生平面板 reads in its start().
        方法脚本::单例().显示面板<生平面板>("生平", 3, [r = 记录](生平面板& 面) {
            面.编号 = r.编号;
            面.名称 = r.名称;
        });
    } else if (名称 == "保存图片") {
        // A folder that cannot be made or a full disk is the player's to hear about, not a crash.
        using namespace fmt::literals;
        try {
            const auto 文件 = 保存图片();
            engine::platform().toast(fmt::format(页面文本::已保存图片, "path"_a = 文件.string()));
        } catch (const std::exception& e) {
            std::cerr << "warning: " << e.what() << "\n";
            engine::platform().toast(fmt::format(页面文本::图片未能保存, "why"_a = e.what()));
        }
    }
}

void 此生面板::注册脚本动词() {
    // Without an argument the verb saves where the button would; with one, the card goes to that
    // path, and its folder is not created here. Unlike in 点击, errors are not caught but reach the
    // driver.
    engine::Driver::register_verb("card", [](engine::Driver& d, std::string_view args) {
        while (!args.empty() && args.front() == ' ') args.remove_prefix(1);
        while (!args.empty() && (args.back() == ' ' || args.back() == '\r')) args.remove_suffix(1);
        // The panel's title reads "此生" too: climb from whichever matched to the panel.
        此生面板* 面 = nullptr;
        // When nothing matches, or no ancestor of the match holds the panel, the climb ends with 面
        // still null.
        for (engine::Node* 节 = d.find_visible("此生"); 节 && !面; 节 = 节->parent())
            面 = 节->get<此生面板>();
        if (!面) throw engine::DriverError("card: no summary on screen");
        const auto 文件 = args.empty() ? 面->保存图片() : std::filesystem::path(std::string(args));
        if (!args.empty()) 写卡片(面->记录, 面->未了, 文件);
        d.out() << 文件.string() << "\n";
    });
}
