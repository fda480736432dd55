// The main page as a hub: first showing, the click routing, the button row, the feed of related
// events and the small display refreshers.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <ostream>

#include "framework/last_life.hpp"
#include "framework/registry.hpp"
#include "engine/button.hpp"
#include "engine/component.hpp"
#include "engine/driver.hpp"
#include "engine/focus.hpp"
#include "engine/image.hpp"
#include "engine/lazy_column.hpp"
#include "engine/platform.hpp"
#include "engine/scroll_view.hpp"
#include "engine/template_check.hpp"
#include "engine/text_view.hpp"
#include "framework/events.hpp"
#include "framework/method_script.hpp"
#include "framework/odds_look.hpp"
#include "framework/quiet_years.hpp"
#include "framework/settings.hpp"
#include "framework/save_notice.hpp"
#include "framework/year_victories.hpp"
#include "framework/screen_entries.hpp"
#include "life/auto_advance.hpp"
#include "life/main_page.hpp"
#include "life/status_line.hpp"
#include "model/errors.hpp"
#include "model/records.hpp"

namespace {

// Side panels leave the screen to the left; opening them is the panels code's job.
constexpr engine::Vec2 侧板收起{-1080, 0};

constexpr std::array<const char*, 4> 皮肤层{"后发", "身体", "衣服", "头发"};

// 下一年 is the page's main action: drawn in the accent colour, so it stands out of the choices.
void 主行动样式(engine::Node& 按钮) {
    auto& b = *按钮.get<engine::Button>();
    b.normal_color(engine::look::accent);
    b.pressed_color(engine::look::accent_pressed);
    // Disabled only while the next year's buttons load: dimmed, not turned grey, so it stays steady.
    b.disabled_color(engine::look::accent);
    按钮.at("文本").get<engine::Text>()->color(engine::look::on_accent);
}

// The year's "下一年" left standing, disabled, while the next buttons load (清空操作按钮).
class 待换按钮 : public engine::Component {
  public:
    std::string type_name() const override { return "待换按钮"; }
};

// The page's nine listeners in the order they are added; removal walks the same list, so the two
// can never drift apart.
template <class F>
void 每个监听(F&& 对每个) {
    对每个("灵石", &主页::更新灵石);
    对每个("更新地图", &主页::更新地图);
    对每个("更新玩家属性", &主页::更新玩家角色属性);
    对每个("阵亡", &主页::阵亡);
    对每个("广告2播放完毕", &主页::复活奖励);
    对每个("延寿奖励", &主页::延寿奖励);
    对每个("广告3播放完毕", &主页::复活奖励2);
    对每个("广告4播放完毕", &主页::延寿奖励2);
    对每个("解锁坐骑", &主页::解锁坐骑);
}

}  // namespace

void 主页::声明模板名称() {
    engine::declare_template_names("面板/主页", {"日志",
                                                 "日志/日志列表",
                                                 "相关",
                                                 "相关/相关列表",
                                                 "操作按钮列表",
                                                 "人物/属性/突破概率",
                                                 "顶栏/灵石",
                                                 "顶栏/地图名称",
                                                 "人物/属性/坐骑",
                                                 "人物/立绘/后发",
                                                 "人物/立绘/身体",
                                                 "人物/立绘/衣服",
                                                 "人物/立绘/头发",
                                                 "人物/属性/血量槽/血量2",
                                                 "人物/属性/灵力槽/灵力2",
                                                 "人物/属性/血量文本",
                                                 "人物/属性/灵力文本",
                                                 "顶栏/0",
                                                 "顶栏/设置",
                                                 "自动",
                                                 "人物/属性/面板按钮/1",
                                                 "人物/属性/面板按钮/2",
                                                 "人物/属性/面板按钮/3",
                                                 "飞升面板",
                                                 "飞升面板/飞升框/飞升1",
                                                 "飞升面板/飞升框/飞升2",
                                                 "财富",
                                                 "角色",
                                                 "商店",
                                                 "坐骑面板"});
    engine::declare_template_names("UI/相关文本", {"复活按钮"});
    engine::declare_template_names("UI/主页操作按钮", {"文本", "对阵", "胜算"});
    engine::declare_template_names("UI/日志文本", {});
}

角色& 主页::主角() const {
    auto 槽 = 资源脚本::单例().玩家();
    if (!槽->角色) throw 规则错误("当前存档没有主角");
    return *槽->角色;
}

const 玩家& 主页::当前槽() const {
    return *资源脚本::单例().玩家();
}

// --- first showing and leaving ---------------------------------------------------------------------

void 主页::start() {
    node().add<存档警告>();  // a save that fails is told on this page at once
    auto& 文字 = node().add<engine::TextView>();
    文字.title("主页");
    文字.status([] { return 主页状态行(*资源脚本::单例().玩家()); });
    node().add<自动推进>();
    添加监听();
    绑定按键();
    节点("飞升面板").set_active(false);
    更新灵石();
    更新地图();
    更新皮肤();
    更新玩家坐骑();
    判断主角年龄是否可点地图();
    说明地图何时开放();
    更新玩家角色属性();
    // Read once, as the story's earlier years are (此生::页面打开): the log folds one way throughout.
    合并无事之年_ = 读取设置(engine::platform().preferences()).值.合并无事之年;
    // Saved on first showing and again as the year starts (更新日志): the slot is on disk as chosen
    // before anything of its first year runs.
    此生::页面打开(node());
    方法脚本::存档();
    start_routine(更新日志(主角()._年龄));
}

void 主页::on_destroy() {
    // A page that goes without "0" (a new scene, a test) must not stay in the event centre.
    移除监听();
    for (auto id : 按键_) engine::scene().unbind_key(id);
    按键_.clear();
}

void 主页::添加监听() {
    if (已监听_) return;
    auto& e = 事件脚本::单例();
    每个监听([&](const char* 名称, auto 函数) { e.添加监听事件(名称, this, 函数); });
    已监听_ = true;
}

void 主页::移除监听() {
    if (!已监听_) return;
    auto& e = 事件脚本::单例();
    每个监听([&](const char* 名称, auto 函数) { e.移除监听事件(名称, this, 函数); });
    已监听_ = false;
}

// The main page's keys (docs/keys.md).
void 主页::绑定按键() {
    auto& s = engine::scene();
    按键_.push_back(s.bind_key(engine::Key::enter, [this] { 按下唯一下一年(); }));
    按键_.push_back(s.bind_key(engine::Key::space, [this] { 按下唯一下一年(); }));
    按键_.push_back(s.bind_key(engine::Key::digit1, [this] { 按下可见按钮("1"); }));
    按键_.push_back(s.bind_key(engine::Key::digit2, [this] { 按下可见按钮("2"); }));
    按键_.push_back(s.bind_key(engine::Key::digit3, [this] { 按下可见按钮("3"); }));
    按键_.push_back(s.bind_key(engine::Key::letter_a, [this] {
        if (auto* 自动 = get<自动推进>()) 自动->切换();
    }));
    // Escape reaches here only when no back button is open (the scene presses that first).
    按键_.push_back(s.bind_key(engine::Key::escape, [this] {
        if (可按("0")) 询问返回();
    }));
}

bool 主页::可按(const std::string& 名称) {
    auto 全部 = engine::pressable_buttons(engine::scene());
    auto* 按钮 = 节点(名称).get<engine::Button>();
    return 按钮 && std::find(全部.begin(), 全部.end(), 按钮) != 全部.end();
}

void 主页::按下可见按钮(const std::string& 名称) {
    if (可按(名称)) 节点(名称).get<engine::Button>()->press();
}

// Enter and Space press the year's "下一年", never a choice button, and only where a pointer press
// would reach it: not under the ascension panel, a battle or the map. Between years they queue.
void 主页::按下唯一下一年() {
    if (auto* b = 可按的下一年())
        b->press();
    else if (auto* 自动 = get<自动推进>())
        自动->排队();  // the next year's button is on its way
}

engine::Button* 主页::可按的下一年() {
    engine::Button* 唯一 = nullptr;
    for (engine::Node* 子 : 节点("操作按钮列表").children()) {
        auto* 按钮 = 子->get<engine::Button>();
        if (!按钮 || 子->destroy_pending() || !子->active_in_hierarchy() || !按钮->interactable()) continue;
        if (按钮->label() != "下一年") continue;
        if (唯一) return nullptr;  // two would be a fault; press neither
        唯一 = 按钮;
    }
    if (!唯一) return nullptr;
    auto& 场景 = engine::scene();
    场景.layout();  // a panel shown this frame must already cover the button
    std::ostream 无输出(nullptr);
    engine::Driver 查(场景, 无输出);
    const engine::Rect 画布{0, 0, engine::canvas_width, engine::canvas_height};
    return 查.reachable(唯一->node(), 唯一->node().world_rect().intersection(画布)) ? 唯一 : nullptr;
}

// --- clicks ----------------------------------------------------------------------------------------

void 主页::点击(const std::string& 名称) {
    auto 收起 = [this](const char* 侧板) { 节点(侧板).anchored_position(侧板收起); };
    if (名称 != "0") 此生::离开前(node(), 名称);  // 飞升1 ends the life
    if (名称 == "0") {                            // the life ends (结束吧) or the page is left
        // While play is not on disk, leaving asks first.
        if (auto* 警告 = get<存档警告>(); 警告 && 警告->拦下离开([this] { 点击("0"); })) return;
        此生::离开前(node(), 名称);
        移除监听();
        上次此生::忘记();
        关闭面板();
    } else if (名称 == "1") {
        打开角色面板();
    } else if (名称 == "2") {
        打开财富面板();
    } else if (名称 == "3") {
        打开地图();
    } else if (名称 == "设置") {
        打开设置(*方法);
    } else if (名称 == "坐骑") {
        打开坐骑面板();
    } else if (名称 == "自动") {
        if (auto* 自动 = get<自动推进>()) 自动->切换();
    } else if (名称 == "财富_0") {
        收起("财富");
    } else if (名称 == "角色_0") {
        收起("角色");
    } else if (名称 == "商品_0") {
        收起("商店");
    } else if (名称 == "坐骑_0") {
        收起("坐骑面板");
    } else if (名称 == "飞升1") {  // the life ends in ascension: the slot is emptied
        auto& 根 = *资源脚本::单例().存档;
        根.存档数组.at(static_cast<std::size_t>(根.当前存档索引)) = nullptr;
        根.飞升次数 += 1;
        方法脚本::存档();
        if (auto* 警告 = get<存档警告>()) 警告->离开不问();
        点击("0");
    } else if (名称 == "飞升2") {
        节点("飞升面板").set_active(false);
    } else if (名称.size() == 8 && 名称.rfind("财富_", 0) == 0 && 名称[7] >= '1' && 名称[7] <= '4') {
        更新财富列表(名称[7] - '1');
    } else if (名称.size() == 8 && 名称.rfind("角色_", 0) == 0 && 名称[7] >= '1' && 名称[7] <= '4') {
        更新角色列表(名称[7] - '1');
    } else if (名称.size() == 8 && 名称.rfind("商品_", 0) == 0 && 名称[7] >= '1' && 名称[7] <= '2') {
        更新商店列表(名称[7] - '1');
    }
}

// --- button row and feed ---------------------------------------------------------------------------

namespace {
// Text mode's keys for the year's buttons (docs/keys.md): 下一年 is always n, the others take the
// letters in the order they came, so an offer beside it never moves it.
std::string 操作按钮键(engine::Node& 列表, const std::string& 名称) {
    if (名称 == "下一年") return "n";
    static constexpr std::string_view 字母 = "cdefgijkopqtvwxyz";
    size_t 已有 = 0;
    for (engine::Node* 子 : 列表.children())
        if (auto* 钮 = 子->get<engine::Button>(); 钮 && !子->destroy_pending() && 钮->key() != "n") ++已有;
    return 已有 < 字母.size() ? std::string(1, 字母[已有]) : std::string();
}
}  // namespace

void 主页::创建操作按钮(const std::string& v, std::function<void()> 动作,
                        std::function<void(engine::Node&)> 装点) {
    方法->异步加载<engine::Node>(
        "UI/主页操作按钮",
        [this, v, 动作 = std::move(动作), 装点 = std::move(装点)](engine::Node& 按钮) {
            for (engine::Node* 子 : 节点("操作按钮列表").children())
                if (子->get<待换按钮>()) 子->destroy();
            const std::string 键 = 操作按钮键(节点("操作按钮列表"), v);
            按钮.set_parent(节点("操作按钮列表"));
            按钮.local_scale({1, 1});
            按钮.at("文本").get<engine::Text>()->plain(v);
            if (v == "下一年") 主行动样式(按钮);
            按钮.get<engine::Button>()->key(键);
            if (动作) 按钮.get<engine::Button>()->on_press(动作);
            if (装点) 装点(按钮);
        },
        this);
}

std::function<void(engine::Node&)> 主页::胜算标注(const 年结果& 果, const 年抉择& 选) {
    if (选.种类 != 抉择种类::战 || !果.应战 || !果.应战->敌人) return nullptr;
    return [this, 战 = *果.应战](engine::Node& 按钮) {
        // The label keeps the choice's words alone; the two lines go under it.
        按钮.at("文本").offset_min({0, 56});
        engine::Node& 对阵 = 按钮.at("对阵");
        对阵.set_active(true);
        对阵.get<engine::Text>()->plain(对阵文字(*战.敌人, 主角()));
        engine::Node& 胜算 = 按钮.at("胜算");
        胜算.set_active(true);
        auto* 文 = 胜算.get<engine::Text>();
        文->plain(胜算文字(std::nullopt));
        文->color(胜算颜色(std::nullopt));
        auto 估 = std::make_shared<胜算估算>(资源脚本::单例(), 同一个敌人(*战.敌人), 战.种类, 对战胜算种子);
        // Owned by the button: a choice answered (or a page left) before the figure is in ends it.
        按钮.get<engine::Button>()->start_routine(分帧估算(
            估,
            [字 = engine::Ref<engine::Text>(*文)](int32_t 百分比) {
                if (!字) return;
                字->plain(胜算文字(百分比));
                字->color(胜算颜色(百分比));
            },
            true));
    };
}

void 主页::创建文本(std::function<void(engine::Node&)> 填充, std::function<void(engine::Node&)> 按下) {
    方法->异步加载<engine::Node>(
        "UI/相关文本",
        [this, 填充 = std::move(填充), 按下 = std::move(按下)](engine::Node& 行) {
            行.set_parent(节点("相关列表"));
            行.local_scale({1, 1});
            if (填充) 填充(行);
            engine::Ref<engine::Node> 行柄 = 行;
            行.at("复活按钮").get<engine::Button>()->on_press([行柄, 按下] {
                if (按下 && 行柄) 按下(*行柄);
            });
        },
        this);
}

// Every feed line of the page is written here.
void 主页::相关行(const std::string& 文字, bool 里程碑) {
    创建文本(
        [文字, 里程碑](engine::Node& 行) {
            行.get<engine::Text>()->plain(文字);
            行.at("复活按钮").set_active(false);
            if (里程碑) 行.add<里程碑行>();
        },
        nullptr);
}

void 主页::滚到底(const std::string& 滚动视图) {
    必取UI<engine::ScrollView>(滚动视图).vertical_position(0);
}

engine::Routine 主页::相关事件(std::string str) {
    return 记相关(std::move(str), false);
}

engine::Routine 主页::里程碑事件(std::string str) {
    return 记相关(std::move(str), true);
}

engine::Routine 主页::记相关(std::string str, bool 里程碑) {
    相关行(str, 里程碑);
    co_await engine::next_frame();
    滚到底("相关");
}

本年胜绩& 主页::本年记录() {
    return 本年记(node());
}

void 主页::清空操作按钮() {
    // Destruction waits for the end of the frame; a second press in this frame must find nothing.
    // One "下一年" stays in its place, disabled, until the next buttons arrive, so the row does not
    // blink empty between years.
    engine::Node* 留 = nullptr;
    for (engine::Node* 子 : 节点("操作按钮列表").children()) {
        auto* 按钮 = 子->get<engine::Button>();
        if (!按钮) continue;
        按钮->interactable(false);
        if (!留 && !子->destroy_pending() && 按钮->label() == "下一年") 留 = 子;
    }
    for (engine::Node* 子 : 节点("操作按钮列表").children())
        if (子 != 留) 子->destroy();
    if (留 && !留->get<待换按钮>()) 留->add<待换按钮>();
}

void 主页::下一年按钮() {
    创建操作按钮("下一年", [this] { 进行下一年(); });
}

void 主页::追加(engine::Ref<engine::Text> 行, const std::string& 文字) {
    if (行) 行->plain(行->plain_text() + 文字);
}

// --- quiet years ------------------------------------------------------------------------------------

void 主页::并入无事之年(engine::Node& 行) {
    if (!合并无事之年_) return;
    const auto* 文 = 行.get<engine::Text>();
    if (!文 || !读无事之年(文->plain_text())) return;
    // The line before it as shown, looked for from the newest: lines hidden by an earlier fold (the
    // run it may join) are passed over.
    engine::Node& 列表 = 节点("日志列表");
    size_t i = 列表.child_count();
    while (i > 0 && &列表.child(i - 1) != &行) --i;
    engine::Node* 前 = nullptr;
    for (; i > 1 && !前; --i)
        if (engine::Node& n = 列表.child(i - 2); n.active_self() && !n.destroy_pending()) 前 = &n;
    if (!前) return;
    if (auto* 往年 = 前->get<engine::LazyColumn>()) {
        if (往年->size() == 0) return;
        if (auto 并 = 接上无事之年(往年->line(往年->size() - 1), 文->plain_text())) {
            往年->replace(往年->size() - 1, *并);
            行.set_active(false);
        }
    } else if (auto* 前文 = 前->get<engine::Text>()) {
        if (auto 并 = 接上无事之年(前文->plain_text(), 文->plain_text())) {
            前文->plain(*并);
            行.set_active(false);
        }
    }
}

// --- displays --------------------------------------------------------------------------------------

void 主页::更新灵石() {
    必取UI<engine::Text>("灵石").plain(fmt::format("灵石：{0}", 资源脚本::单例().玩家()->灵石()));
}

void 主页::更新地图() {
    const auto& 点 = 资源脚本::单例().玩家()->地点;
    必取UI<engine::Text>("地图名称").plain(点 ? 点->名称 : "");
}

void 主页::更新皮肤() {
    const auto& 皮肤 = 主角().皮肤数组;
    for (std::size_t i = 0; i < 皮肤层.size(); ++i) {
        auto& 图 = 必取UI<engine::Image>(皮肤层[i]);
        // A path that names no asset leaves the layer empty (and invisible, not a blank box).
        auto 精灵 = i < 皮肤.size() ? engine::assets().try_sprite(皮肤[i]) : nullptr;
        图.sprite(精灵);
        auto 色 = 图.color();
        色.a = 精灵 ? 255 : 0;
        图.color(色);
        if (精灵) 图.set_native_size();
    }
}

void 主页::更新玩家坐骑() {
    必取UI<engine::Text>("坐骑").plain(资源脚本::单例().玩家()->坐骑.first);
}

void 主页::判断主角年龄是否可点地图() {
    必取UI<engine::Button>("3").interactable(主角()._年龄 > 10);
}

void 主页::更新玩家角色属性() {
    const auto& z = 主角();
    必取UI<engine::Image>("血量2").fill_amount(static_cast<float>(z.血量()) /
                                               static_cast<float>(z.血量上限()));
    必取UI<engine::Image>("灵力2").fill_amount(static_cast<float>(z.灵力()) /
                                               static_cast<float>(z.灵力上限()));
    必取UI<engine::Text>("血量文本").plain(fmt::format("{0}/{1}", z.血量(), z.血量上限()));
    必取UI<engine::Text>("灵力文本").plain(fmt::format("{0}/{1}", z.灵力(), z.灵力上限()));
}
