#include "life/auto_advance.hpp"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <sstream>

#include "engine/button.hpp"
#include "engine/driver.hpp"
#include "engine/scene.hpp"
#include "framework/registry.hpp"
#include "framework/settings.hpp"
#include "life/main_page.hpp"
#include "save/save_writer.hpp"

namespace {

// The questions of the year's button row that have a name of their own.
std::string 选择的停因(const std::vector<std::string>& 选择) {
    // The tests run from most to least specific: a row holding both "广告延寿" and "看看货" reports
    // 寿命已不足.
    auto 有 = [&](const char* 标签) { return std::find(选择.begin(), 选择.end(), 标签) != 选择.end(); };
    if (有("广告延寿")) return "寿命已不足";
    if (有("广告复活")) return "可以复活";
    if (有("看看货")) return "商人来访";
    return "遇到抉择";
}

// What covers a point: the first panel or modal found walking up from the top-most hit.
std::string 挡住者(engine::Node* 命中, const engine::Node& 页) {
    for (engine::Node* n = 命中; n; n = n->parent()) {
        for (auto& c : n->components()) {
            const std::string t = c->type_name();
            if (t == "战斗" || t == "地图") return t;
        }
        if (n->name() == "飞升面板") return "飞升面板";
        if (n == &页) break;
    }
    // Reached when the walk passes the page or the root without a known cover, and at once when
    // the ray hit nothing (null 命中).
    return "询问";
}

}  // namespace

std::string 自动停因(const 自动所见& 所见) {
    // The first match wins, so a failed save is reported even while a battle also covers the page.
    if (所见.存档刚失败) return "存档失败";
    if (所见.下一年被挡) {
        if (所见.挡住的 == "战斗") return "进入战斗";
        if (所见.挡住的 == "地图") return "地图已打开";
        if (所见.挡住的 == "飞升面板") return "可以飞升";
        return "有事相询";
    }
    if (所见.侧板打开) return "面板已打开";
    if (!所见.其他选择.empty()) return 选择的停因(所见.其他选择);
    if (所见.新的复活机会) return "可以复活";
    return "";
}

std::string 自动标签(bool 开着, int 速度) {
    return std::string(开着 ? "自动中" : "自动") + " ×" + std::to_string(速度);
}

int 自动推进::偏好速度() {
    return 读取设置(engine::platform().preferences()).值.自动速度;
}

主页& 自动推进::页() {
    // Needs a 主页 on the same node; the result is dereferenced unchecked.
    return *node().get<主页>();
}

// The revive offers still open in the feed (scrolled away or not): the page keeps them.
int 自动推进::复活按钮数() {
    return 页().复活机会数();
}

void 自动推进::开(int 速度) {
    速度_ = 速度 > 0 ? 速度 : 偏好速度();
    开着_ = true;
    停因_.clear();
    下次_ = engine::scene().time();
    已见复活按钮_ = 复活按钮数();
    已见存档变化_ = 存档写入器::单例().变化次数();
    排定();
    显示();
    engine::scene().show_toast("自动：每秒 " + std::to_string(速度_) + " 年");
}

void 自动推进::关(const std::string& 原因) {
    if (!开着_) return;
    开着_ = false;
    停因_ = 原因;
    显示();
    engine::scene().show_toast(原因.empty() ? "自动已停" : "自动已停：" + 原因);
}

void 自动推进::切换() {
    if (开着_)
        关();
    else
        开();
}

自动所见 自动推进::看() {
    自动所见 所见;
    auto& 场景 = engine::scene();
    主页& p = 页();
    std::ostream 无输出(nullptr);
    engine::Driver 查(场景, 无输出);
    // Positions must be current before the rectangles and ray hits below are taken.
    场景.layout();
    const engine::Rect 画布{0, 0, engine::canvas_width, engine::canvas_height};
    for (engine::Node* 子 : p.节点("操作按钮列表").children()) {
        auto* 按钮 = 子->get<engine::Button>();
        if (!按钮 || 子->destroy_pending() || !子->active_in_hierarchy() || !按钮->interactable()) continue;
        // Only the part on the canvas counts, so a half-scrolled button is probed where it can be
        // seen.
        const engine::Rect 见 = 子->world_rect().intersection(画布);
        const bool 可按 = 查.reachable(*子, 见);
        if (按钮->label() == "下一年") {
            if (可按) {
                所见.有下一年 = true;
            } else {
                所见.下一年被挡 = true;
                所见.挡住的 = 挡住者(场景.raycast({见.x + 见.w / 2, 见.y + 见.h / 2}), p.node());
            }
        } else if (可按) {
            所见.其他选择.push_back(按钮->label());
        } else {
            所见.下一年被挡 = true;  // a choice under a modal: the modal asks first
            所见.挡住的 = 挡住者(场景.raycast({见.x + 见.w / 2, 见.y + 见.h / 2}), p.node());
        }
    }
    // A battle or the map may stand while the year has no buttons yet (an ambush starts at once).
    const auto& 面板们 = 资源脚本::单例().面板字典;
    // Runs after the button scan and overrides its finding; with both panels registered, 地图 is the
    // one reported.
    for (const char* 名 : {"战斗", "地图"})
        if (auto it = 面板们.find(std::string(名)); it != 面板们.end() && it->second) {
            所见.下一年被挡 = true;
            所见.挡住的 = 名;
        }
    for (const char* 侧板 : {"财富", "角色", "商店", "坐骑面板"}) {
        const engine::Node& n = p.节点(侧板);
        // A side panel can be active yet parked far to the left; only x above -1000 counts as out.
        if (n.active_in_hierarchy() && n.anchored_position().x > -1000) 所见.侧板打开 = true;
    }
    所见.新的复活机会 = 复活按钮数() > 已见复活按钮_;
    const uint64_t 变化 = 存档写入器::单例().变化次数();
    // Both are needed: a writer already behind when the baseline was taken does not stop the run
    // until its count moves.
    所见.存档刚失败 = 变化 != 已见存档变化_ && 存档写入器::单例().状况().落后;
    return 所见;
}

bool 自动推进::按下一年(std::string& 停因) {
    const 自动所见 所见 = 看();
    停因 = 自动停因(所见);
    // False with an empty 停因 means "not yet", and callers keep waiting; a filled 停因 means stop.
    if (!停因.empty() || !所见.有下一年) return false;
    engine::Button* b = 页().可按的下一年();
    // One year a frame: the pressed button may stand until the year's step clears it.
    if (!b || engine::scene().frame_count() == 上次按下帧_) return false;
    上次按下帧_ = engine::scene().frame_count();
    已见复活按钮_ = 复活按钮数();  // the offers standing now were there before this year
    b->press();
    return true;
}

void 自动推进::排队() {
    if (排队_ == 0) {
        已见复活按钮_ = 复活按钮数();
        已见存档变化_ = 存档写入器::单例().变化次数();
    }
    // Only between years: where the page asks something, Enter is not 下一年's.
    if (!自动停因(看()).empty()) return;
    排队_ = std::min(排队_ + 1, 最多排队);
    排定();
}

void 自动推进::update() {
    推进();
    排定();
    显示();
}

// Off, the pace shown is the one a press would start at: the settings may change it meanwhile (a
// change comes with a frame, so the label follows it).
void 自动推进::显示() {
    const std::string 标签 = 自动标签(开着_, 开着_ ? 速度_ : 偏好速度());
    if (标签 == 已显示_) return;
    已显示_ = 标签;
    engine::Node& 钮 = 页().节点("自动");
    if (auto* 字 = 钮.get<engine::Text>()) 字->plain(标签);
    if (auto* b = 钮.get<engine::Button>()) b->selected(开着_);
}

// The next press is a timer: between presses (and while off) the window sleeps.
void 自动推进::排定() {
    if (排队_ > 0)
        every_frame();
    else if (开着_)
        wake_at(下次_);
    else
        rest();
}

void 自动推进::推进() {
    std::string 停因;
    if (排队_ > 0) {
        if (按下一年(停因))
            --排队_;
        else if (!停因.empty())
            排队_ = 0;
    }
    if (!开着_) return;
    auto& 场景 = engine::scene();
    if (场景.time() + 1e-9 < 下次_) return;
    if (按下一年(停因)) {
        // From the due time, not the frame's: whole frames would otherwise slow the pace.
        下次_ = std::max(下次_ + 1.0 / 速度_, 场景.time());
    } else if (!停因.empty()) {
        关(停因);
    }
}

namespace {

自动推进* 找自动推进(engine::Node& n) {
    // Skips whole subtrees that are inactive or being destroyed, so a page on its way out is not
    // found.
    if (n.destroy_pending() || !n.active_self()) return nullptr;
    if (auto* a = n.get<自动推进>()) return a;
    for (size_t i = 0; i < n.child_count(); ++i)
        if (auto* a = 找自动推进(n.child(i))) return a;
    return nullptr;
}

自动推进* 主页的自动推进(engine::Driver& d) {
    if (auto* a = 找自动推进(d.scene().root())) return a;
    throw engine::DriverError("auto: the main page is not shown");
}

void 说状态(engine::Driver& d, 自动推进& a) {
    if (a.开着())
        d.out() << "auto: on " << a.速度() << '\n';
    else if (a.停因().empty())
        d.out() << "auto: off\n";
    else
        d.out() << "auto: stopped " << a.停因() << '\n';
}

}  // namespace

void 注册自动指令() {
    engine::Driver::register_verb("auto", [](engine::Driver& d, std::string_view 参数) {
        std::istringstream in{std::string(参数)};
        std::string 动作, 数, 多余;
        in >> 动作 >> 数 >> 多余;
        if (!多余.empty()) throw engine::DriverError("auto: too many arguments");
        auto 整数 = [&](int 缺省) {
            if (数.empty()) return 缺省;
            if (数.size() > 6 || 数.find_first_not_of("0123456789") != std::string::npos)
                throw engine::DriverError("auto " + 动作 + ": \"" + 数 + "\" is not a whole number");
            return std::stoi(数);
        };
        if (动作.empty()) {
            说状态(d, *主页的自动推进(d));
        } else if (动作 == "on") {
            const int 速度 = 整数(0);
            if (速度 != 0 && std::find(自动速度选项.begin(), 自动速度选项.end(), 速度) == 自动速度选项.end())
                throw engine::DriverError("auto on: the pace is 1, 2, 4 or 8 years a second");
            主页的自动推进(d)->开(速度);
            d.frames(1);
            说状态(d, *主页的自动推进(d));
        } else if (动作 == "off") {
            if (!数.empty()) throw engine::DriverError("auto off: too many arguments");
            主页的自动推进(d)->关();
            d.frames(1);
            说状态(d, *主页的自动推进(d));
        } else if (动作 == "wait") {
            const int 秒 = 整数(3600);
            engine::Ref<自动推进> a = *主页的自动推进(d);
            const double 止 = d.scene().time() + 秒;
            while (a && a->开着() && d.scene().time() < 止) d.frames(1);
            if (!a) {
                d.out() << "auto: the main page left\n";
                return;
            }
            说状态(d, *a);
        } else {
            throw engine::DriverError("auto: expected on, off or wait");
        }
    });
}
