#include "screens/life_story.hpp"

#include "screens/texts.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "framework/registry.hpp"
#include "framework/sound.hpp"
#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/routine.hpp"
#include "engine/platform.hpp"
#include "engine/scene.hpp"
#include "engine/scroll_view.hpp"
#include "engine/template_check.hpp"
#include "engine/text.hpp"
#include "framework/method_script.hpp"
#include "framework/quiet_years.hpp"
#include "framework/settings.hpp"
#include "framework/year_victories.hpp"
#include "save/save_writer.hpp"
#include "screens/achievement_news.hpp"
#include "save/story_file.hpp"
#include "screens/story_columns.hpp"
#include "screens/summary.hpp"

using namespace fmt::literals;

namespace {

// How many of the page's log and feed lines are in the story file already.
class 已记 : public engine::Component {
  public:
    std::size_t 日志 = 0;
    std::size_t 相关 = 0;
    std::string type_name() const override { return "此生已记"; }
};

engine::Node& 日志列表(engine::Node& 页) {
    return 页.at("日志/日志列表");
}
engine::Node& 相关列表(engine::Node& 页) {
    return 页.at("相关/相关列表");
}

std::string 文字(engine::Node& 行) {
    auto* t = 行.get<engine::Text>();
    return t ? t->plain_text() : std::string();
}

// The lines under 列表 from 从 on, as they read now.
std::vector<std::string> 新行(engine::Node& 列表, std::size_t 从) {
    std::vector<std::string> 行;
    const auto& 子 = 列表.child_list();
    for (std::size_t i = 从; i < 子.size(); ++i) 行.push_back(文字(*子[i]));
    return 行;
}

// The milestone lines under 列表 from 从 on.
std::vector<std::string> 新里程碑(engine::Node& 列表, std::size_t 从) {
    std::vector<std::string> 行;
    const auto& 子 = 列表.child_list();
    for (std::size_t i = 从; i < 子.size(); ++i)
        if (子[i]->get<里程碑行>()) 行.push_back(文字(*子[i]));
    return 行;
}

// The milestone lines among the feed lines from 相关 on, at 年龄.
void 计入(人生经历& 经, int32_t 年龄, engine::Node& 页, std::size_t 相关) {
    for (const auto& 行 : 新里程碑(相关列表(页), 相关)) {
        // A year kept by 结束吧 and then played again from its start brings its line again.
        const bool 已有 = std::any_of(经.里程碑列表.begin(), 经.里程碑列表.end(),
                                      [&](const 里程碑& m) { return m.年龄 == 年龄 && m.文字 == 行; });
        if (!已有) 经.里程碑列表.push_back({年龄, 行});
    }
}

// What the page saw of the year of 年龄 beyond its lines: the battles won and lost, the enemies
// beaten, a battle fled (its enemy still set: neither a win nor a loss reported), ties cut, the year's
// kind (once: a year rolled again on the same page is not the year completed), a marriage.
void 计入本年(人生经历& 经, engine::Node& 页, const 玩家& 槽, int32_t 年龄) {
    auto* 记 = 页.get<本年胜绩>();
    if (!记) return;
    经.胜 += 记->胜;
    经.负 += 记->负;
    for (const auto& 敌 : 记->已击败) 经.击败(敌);
    auto& 计 = 经.计数;
    if (记->对阵) 计.逃 += 1;
    计.绝交 += 记->绝交;
    计.离婚 += 记->离婚;
    if (!记->事件种类.empty() && 记->事件年龄 == 年龄) 计.事件[std::string(记->事件种类)] += 1;
    if (auto 求婚者 = 记->求婚者.lock(); 求婚者 && 槽.角色 && 槽.角色->道侣 == 求婚者) 计.结婚 += 1;
}

// Records dropped from the bounded book take their stories with them, unless a slot still holds
// the life.
void 去掉生平(const 存档数据& 根, const std::vector<int64_t>& 编号们) {
    for (const int64_t 编号 : 编号们)
        if (!根.存有此生(编号)) 存档写入器::单例().删除(生平路径(engine::platform().data_dir(), 编号));
}

void 计入境界(人生经历& 经, const 角色& z) {
    if (!z.境界 || z.境界索引 <= 经.最高境界索引) return;
    const std::string 名 = z.境界->名称;
    if (经.最高境界索引 >= 0 && 大境界序(z.境界索引) != 大境界序(经.最高境界索引))
        经.里程碑列表.push_back({z._年龄, fmt::format(页面文本::突破至, "realm"_a = 大境界(名))});
    经.最高境界索引 = z.境界索引;
    经.最高境界 = 名;
    经.最高境界年龄 = z._年龄;
}

std::string 今天() {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// The current slot, or none (after an ascension emptied it, in tests without a root).
std::shared_ptr<玩家> 当前槽() {
    const auto& 根 = 资源脚本::单例().存档;
    if (!根 || 根->当前存档索引 < 0 || static_cast<std::size_t>(根->当前存档索引) >= 根->存档数组.size())
        return nullptr;
    return 根->存档数组[static_cast<std::size_t>(根->当前存档索引)];
}

std::filesystem::path 生平文件(int64_t 编号) {
    return 生平路径(engine::platform().data_dir(), 编号);
}

// Name, age and realm over the portrait: who is living, beside the place and the stones above.
void 显示身份(engine::Node& 页, const 角色& z) {
    auto& 人物 = 页.at("人物");
    engine::Node* 栏 = 人物.find("身份栏");
    if (!栏) {
        栏 = &人物.add_child(engine::scene().assets().instantiate_detached("UI/身份栏"));
        栏->local_scale({1, 1});
    }
    栏->at("身份").get<engine::Text>()->plain(
        fmt::format("{0}　{1}岁　{2}", z.名称, z._年龄, z.境界 ? z.境界->名称 : std::string()));
}

void 显示总结(往生记录 r, bool 未了) {
    来到(场合::终局);
    方法脚本::单例().显示面板<此生面板>("此生", 2, [r = std::move(r), 未了](此生面板& 面) {
        面.记录 = r;
        面.未了 = 未了;
    });
}

}  // namespace

namespace 此生记事 {

void 声明模板名称() {
    engine::declare_template_names("UI/身份栏", {"身份"});
}

void 页面打开(engine::Node& 页) {
    来到(场合::地点);
    auto& 资 = 资源脚本::单例();
    auto 槽 = 当前槽();
    if (!槽 || !槽->角色) return;
    if (槽->经历.编号 == 0) 槽->经历.编号 = 资.存档->往生.新编号();
    auto& 记 = 页.get<已记>() ? *页.get<已记>() : 页.add<已记>();
    // The years still on their way to the disk count too (返回 and 踏上仙路 right after a year).
    const auto 文件 = 生平文件(槽->经历.编号);
    const std::string 在途 = 存档写入器::单例().未落盘追加(文件);
    auto& 志 = 日志列表(页);
    auto& 相 = 相关列表(页);
    const bool 合并 = 读取设置(engine::platform().preferences()).值.合并无事之年;
    if (展开往年(记, std::make_unique<生平读者>(文件, 槽->角色->_年龄, 在途), 志, "UI/日志文本", &相,
                 "UI/相关文本", 合并))
        for (const char* 视图 : {"日志", "相关"})
            if (auto* v = 页.at(视图).get<engine::ScrollView>()) v->vertical_position(0);
    记.日志 = 志.child_list().size();
    记.相关 = 相.child_list().size();
    计入境界(槽->经历, *槽->角色);
    显示身份(页, *槽->角色);
}

void 存档点(engine::Node& 页) {
    auto* 记 = 页.get<已记>();
    auto 槽 = 当前槽();
    if (!记 || !槽 || !槽->角色) return;
    生平年 年;
    年.年龄 = 槽->角色->_年龄 - 1;
    年.日志 = 新行(日志列表(页), 记->日志);
    年.相关 = 新行(相关列表(页), 记->相关);
    计入(槽->经历, 年.年龄, 页, 记->相关);
    记->日志 += 年.日志.size();
    记->相关 += 年.相关.size();
    计入本年(槽->经历, 页, *槽, 年.年龄);
    if (auto* 胜绩 = 页.get<本年胜绩>()) 胜绩->计过();
    计入境界(槽->经历, *槽->角色);
    计入存档点(槽->经历.计数, *槽);
    显示身份(页, *槽->角色);
    成就记事::查看(槽->经历, *槽->角色, 资源脚本::单例().存档->往生, 资源脚本::单例().存档->飞升次数, 今天());
    if (年.日志.empty() && 年.相关.empty()) return;
    // Before the save that moves the slot past this year, on the same writer, so the story is on
    // disk first.
    存档写入器::单例().追加(生平文件(槽->经历.编号), 生平行(年));
}

往生记录 记录此生(const 玩家& 槽, const std::string& 结局) {
    往生记录 r;
    const 角色& z = *槽.角色;
    const 人生经历& 经 = 槽.经历;
    r.编号 = 经.编号;
    r.名称 = z.名称;
    r.皮肤 = z.皮肤数组;
    r.性别 = z.性别名称();
    r.出身 = z.出身名称();
    r.资质 = z.资质名称();
    r.天赋 = z._天赋;
    r.年龄 = z._年龄;
    r.最高境界 = 经.最高境界;
    r.最高境界索引 = 经.最高境界索引;
    r.最高境界年龄 = 经.最高境界年龄;
    if (z.境界 && z.境界索引 > r.最高境界索引) {
        r.最高境界 = z.境界->名称;
        r.最高境界索引 = z.境界索引;
        r.最高境界年龄 = z._年龄;
    }
    r.结局 = 结局;
    r.灵石 = 槽.灵石();
    if (z.道侣) r.道侣 = z.道侣->名称;
    for (const auto& f : z.好友列表)
        if (f) r.好友.push_back(f->名称);
    for (const auto& p : z.宠物列表)
        if (p) r.宠物.push_back(p->名称);
    for (const auto* d : {&z.武器, &z.防具})
        if (*d) r.法宝.push_back((*d)->名称);
    for (const auto& d : z.装备背包)
        if (d && d != z.武器 && d != z.防具) r.法宝.push_back(d->名称);
    // The technique in use is a record of its own beside its copy in the bag: each name once.
    if (z.功法) r.功法.push_back(z.功法->名称);
    for (const auto& d : z.功法背包)
        if (d && std::find(r.功法.begin(), r.功法.end(), d->名称) == r.功法.end()) r.功法.push_back(d->名称);
    r.胜 = 经.胜;
    r.负 = 经.负;
    r.计数 = 经.计数;
    r.一命 = 经.一命;
    r.里程碑列表 = 经.里程碑列表;
    if (经.最强敌手.有()) {
        // Among the others by age; after those of the same year.
        const auto 它 = 最强敌手里程碑(经.最强敌手);
        const auto 处 = std::upper_bound(r.里程碑列表.begin(), r.里程碑列表.end(), 它,
                                         [](const 里程碑& a, const 里程碑& b) { return a.年龄 < b.年龄; });
        r.里程碑列表.insert(处, 它);
    }
    r.日期 = 今天();
    return r;
}

void 离开前(engine::Node& 页, const std::string& 名称) {
    if (名称 == "0") 来到(场合::首页);  // the page is left for home; an ended life shows its summary first
    auto& 资 = 资源脚本::单例();
    auto 槽 = 当前槽();
    if (!槽 || !槽->角色) return;
    const 角色& z = *槽->角色;
    std::string 结局;
    if (名称 == "飞升1")
        结局 = "飞升";
    else if (名称 == "0" && z.寿命嘎())
        结局 = "寿终";
    else if (名称 == "0" && z.打架嘎())
        结局 = "战死";
    else
        return;

    // The final year is not saved; what it brought still counts for the record.
    玩家 此刻 = *槽;
    // The slot goes back to the start of the year: the year's counts are the record's alone (a year
    // played again counts once), while its battles stay counted, as they were fought.
    const 人生计数 年初计数 = 此刻.经历.计数;
    if (auto* 记 = 页.get<已记>()) 计入(此刻.经历, z._年龄, 页, 记->相关);
    计入本年(此刻.经历, 页, 此刻, z._年龄);
    计入存档点(此刻.经历.计数, 此刻);
    往生记录 r = 记录此生(此刻, 结局);
    const 人生经历 终 = 此刻.经历;  // the life's figures with its last year, as its record has them
    此刻.经历.计数 = 年初计数;
    // One life: this end is final; the slot keeps the life only to be read.
    if (此刻.经历.一命 && 结局 != "飞升") 此刻.经历.已了 = true;
    if (结局 == "飞升") {
        r.里程碑列表.push_back({z._年龄, "飞升"});
        // The ascension's own save writes it; the story stays, told from 往生录.
        去掉生平(*资.存档, 资.存档->往生.记下(r));
    } else {
        // The slot keeps the state saved at the start of the year: the record goes into the root as
        // it is on disk, not into the one this year has changed. The life may go on from there; its
        // figures keep this year's battles, so a defeat played again counts twice, as it was lost twice.
        auto 读 = 方法脚本::读档();
        读.存档->往生 = 资.存档->往生;
        const auto 去掉 = 读.存档->往生.记下(r);
        资.存档->往生 = 读.存档->往生;
        去掉生平(*资.存档, 去掉);
        const auto 索引 = static_cast<std::size_t>(资.存档->当前存档索引);
        if (索引 < 读.存档->存档数组.size()) {
            auto& 盘上 = 读.存档->存档数组[索引];
            if (盘上 && 盘上->经历.编号 == 此刻.经历.编号) 盘上->经历 = 此刻.经历;
        }
        槽->经历 = 此刻.经历;
        后台存档(*读.存档, 方法脚本::存档文件());
    }
    // The ascension is counted by its own save, after this.
    成就记事::查看(终, z, 资.存档->往生, 资.存档->飞升次数 + (结局 == "飞升" ? 1 : 0), 今天());
    const bool 未了 = 结局 != "飞升" && !r.一命;  // 一命 ends for good
    显示总结(std::move(r), 未了);
}

void 删档(玩家& 槽) {
    if (!槽.角色) return;
    auto& 根 = *资源脚本::单例().存档;
    if (槽.经历.编号 == 0) 槽.经历.编号 = 根.往生.新编号();
    // A life that ended (结束吧) and was not played past its end keeps how it ended; the story stays
    // for 往生录 to open.
    const auto* 已有 = 根.往生.找(槽.经历.编号);
    if (已有 && 槽.角色->_年龄 <= 已有->年龄) return;
    去掉生平(根, 根.往生.记下(记录此生(槽, "删档")));
}

}  // namespace 此生记事
