#include "screens/achievement_news.hpp"

#include <set>
#include <system_error>
#include <vector>

#include "engine/file_read.hpp"
#include "engine/node.hpp"
#include "engine/platform.hpp"
#include "engine/routine.hpp"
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

std::set<成就标记*>& 标记们() {
    static std::set<成就标记*> 有;
    return 有;
}

void 设新(bool 是) {
    新_ = 是;
    for (auto* m : 标记们()) m->刷新();
}

// The names reached and handed to the writer, told once the file holds them. On the scene's root,
// so a page left meanwhile (a life's end) does not lose them. It waits frame by frame only while a
// write is on its way: a failed one waits for the next save point to hand the book in again.
class 待告知 : public engine::Component {
  public:
    std::string type_name() const override { return "成就待告知"; }
    std::vector<std::string> 名称;
    std::filesystem::path 文件;

    void 等() {
        if (!等着_) start_routine(等落盘());
    }

  private:
    bool 等着_ = false;

    engine::Routine 等落盘() {
        等着_ = true;
        const uint64_t 起 = 存档写入器::单例().状况().失败次数;
        co_await engine::until([this, 起] {
            return !存档写入器::单例().未落盘文本(文件) || 存档写入器::单例().状况().失败次数 != 起;
        });
        等着_ = false;
        if (存档写入器::单例().未落盘文本(文件)) co_return;  // failed: told after the next write
        // On the screen (the window, the browser, text mode's lines), not among the messages a script
        // run prints: those are a life's record, the same with the achievements or without.
        for (const auto& n : 名称) engine::scene().show_toast("达成成就「" + n + "」");
        发声(声响::成就);
        名称.clear();
        设新(true);
    }
};

// The book as the game last wrote it: the text on its way to the disk, else the file. Read on the
// frame without waiting for the writer (nothing of this file is on its way, and every write of it is
// a rename); only a file that is not sound goes the long way, which sets it aside and tells.
成就簿 当前簿(const std::filesystem::path& 文件) {
    if (auto 文本 = 存档写入器::单例().未落盘文本(文件))
        if (auto 簿 = 解析成就(*文本)) return std::move(*簿);
    std::error_code ec;
    const bool 有备份 = std::filesystem::exists(std::filesystem::path(文件) += ".bak", ec);
    if (!std::filesystem::exists(文件, ec) && !有备份) return {};
    if (auto 文本 = engine::read_file_limited(文件))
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
    // While the save itself fails nothing is reached that is not saved; a failed write of this file
    // alone is handed in again below.
    if (!存档写入器::单例().未落盘文本(文件) && 存档写入器::单例().状况().落后) return;
    成就簿 簿;
    try {
        簿 = 当前簿(文件);
    } catch (const std::exception&) {
        return;  // the disk refuses: looked for again at the next save point
    }
    const auto 新 = 新达成(表, 簿, 数值);
    if (新.empty()) {
        // A write of the book that failed is tried again, so what waits for it is told at last.
        if (auto 在途 = 存档写入器::单例().未落盘文本(文件)) 存档写入器::单例().提交(文件, *在途);
        if (auto* 告 = 场->root().get<待告知>(); 告 && !告->名称.empty()) 告->等();
        return;
    }
    auto& 告 = 场->root().get<待告知>() ? *场->root().get<待告知>() : 场->root().add<待告知>();
    告.文件 = 文件;
    for (const auto* d : 新) {
        簿.记下({d->名称, 经.编号, z.名称, z._年龄, 日期});
        告.名称.push_back(d->名称);
    }
    存档写入器::单例().提交(文件, 序列化成就(簿));
    告.等();
}

bool 有新() {
    return 新_;
}

void 看过() {
    设新(false);
}

}  // namespace 成就记事

std::string 成就按钮文字(bool 有新) {
    return 有新 ? "成就·新" : "成就";
}

void 成就标记::start() {
    标记们().insert(this);
    刷新();
}

成就标记::~成就标记() {
    标记们().erase(this);  // a scene torn down whole destroys its components without on_destroy
}

void 成就标记::刷新() {
    if (auto* t = node().get<engine::Text>()) t->plain(成就按钮文字(新_));
}
