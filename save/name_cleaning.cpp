/*
 * Runs the characters' names, then the slots' and the past lives', through one functor that edits
 * them in place. Its count of made names spans them all, so reordering the walk changes the made
 * names.
 */
#include "save/name_cleaning.hpp"

#include "engine/text_safety.hpp"
#include "model/random_helpers.hpp"

namespace {

bool 空白(std::string_view s) {
    for (std::string_view 空 : {" ", "\u3000"})
        while (s.starts_with(空)) s.remove_prefix(空.size());
    return s.empty();
}

class 清理 {
  public:
    std::vector<std::string> 改过;

    void operator()(std::string& 名) {
        std::string 净 = engine::drop_controls(名, false);
        // A name already empty also leaves here, so it stays empty.
        if (净 == 名) return;
        // The name table's characters in a fixed walk: one per name made.
        if (空白(净)) {
            const auto& 姓 = 姓氏表();
            const auto& 池 = 名字池();
            // Count 0 picks entries 5 and 11, count 1 picks 42 and 64, each modulo its table's
            // size.
            净 = 姓[(造名次数_ * 37 + 5) % 姓.size()] + 池[(造名次数_ * 53 + 11) % 池.size()];
            ++造名次数_;
        }
        名 = std::move(净);
        改过.push_back(名);
    }

  private:
    std::size_t 造名次数_ = 0;
};

}  // namespace

std::vector<std::string> 清理名字(const std::vector<角色*>& 人物, 存档数据& 根) {
    清理 洗;
    for (角色* c : 人物) 洗(c->名称);
    for (const auto& 槽 : 根.存档数组)
        if (槽) 洗(槽->经历.最强敌手.名称);
    for (auto& r : 根.往生.记录) {
        洗(r.名称);
        洗(r.道侣);
        for (auto& 名 : r.好友) 洗(名);
        for (auto& 名 : r.宠物) 洗(名);
    }
    return std::move(洗.改过);
}
