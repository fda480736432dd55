#include "screens/story_columns.hpp"

#include <iterator>
#include <utility>
#include <vector>

#include "engine/assets.hpp"
#include "engine/handle.hpp"
#include "engine/layout.hpp"
#include "engine/lazy_column.hpp"
#include "engine/platform.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"
#include "framework/quiet_years.hpp"

namespace {

struct 往年 {
    std::unique_ptr<生平读者> 读者;
    engine::Ref<engine::LazyColumn> 志;
    engine::Ref<engine::LazyColumn> 相;
    bool 合并 = false;              // 合并无事之年: quiet years are folded as they are read
    std::vector<std::string> 待并;  // the oldest quiet run read so far, which older years may go on
};

constexpr std::size_t 首读年数 = 100;  // enough for both views at open
constexpr std::size_t 每帧年数 = 10;

engine::LazyColumn& 往年列(engine::Node& 列表, std::string 模板) {
    auto& 块 = 列表.create_child("往年");
    块.set_as_first_sibling();
    块.set_active(false);  // until it has lines: an empty child would add the list's spacing
    const auto* 列 = 列表.get<engine::VerticalLayout>();
    return 块.add<engine::LazyColumn>(列 ? 列->spacing() : 0, [模板 = std::move(模板)] {
        auto 行 = engine::scene().assets().instantiate_detached(模板);
        if (auto* 钮 = 行->find("复活按钮")) 钮->set_active(false);
        行->local_scale({1, 1});
        return 行;
    });
}

// Up to 年数 more years into the two columns; once all are read, the player is told of damage. A
// column left empty stays, inactive: the page's count of recorded lines includes it.
void 读入(往年& 往, std::size_t 年数) {
    if (!往.读者) return;
    auto 年们 = 往.读者->读(年数);
    std::vector<std::string> 志, 相;
    for (auto 年 = 年们.rbegin(); 年 != 年们.rend(); ++年) {
        志.insert(志.end(), 年->日志.begin(), 年->日志.end());
        相.insert(相.end(), 年->相关.begin(), 年->相关.end());
    }
    if (往.合并) {
        志.insert(志.end(), std::make_move_iterator(往.待并.begin()), std::make_move_iterator(往.待并.end()));
        志 = 合并无事之年(std::move(志), 往.读者->读完() ? nullptr : &往.待并);
    }
    for (auto [列, 行] : {std::pair{往.志.get(), &志}, std::pair{往.相.get(), &相}}) {
        if (!列 || 行->empty()) continue;
        列->prepend(std::move(*行));
        列->node().set_active(true);
    }
    if (!往.读者->读完()) return;
    if (!往.读者->提示().empty()) engine::platform().toast(往.读者->提示());
    往.读者.reset();
    for (auto* 列 : {往.志.get(), 往.相.get()})
        if (列) 列->before_reading(nullptr);
}

engine::Routine 读往年(std::shared_ptr<往年> 往) {
    while (往->读者) {
        co_await engine::next_frame();
        读入(*往, 每帧年数);
    }
}

}  // namespace

bool 展开往年(engine::Component& 主人, std::unique_ptr<生平读者> 读者, engine::Node& 志,
              const std::string& 志模板, engine::Node* 相, const std::string& 相模板, bool 合并无事) {
    auto 往 = std::make_shared<往年>();
    往->读者 = std::move(读者);
    往->合并 = 合并无事;
    if (往->读者->读完()) {
        读入(*往, 0);  // what could not be read is told
        return false;
    }
    往->志 = 往年列(志, 志模板);
    if (相) 往->相 = 往年列(*相, 相模板);
    for (auto* 列 : {往->志.get(), 往->相.get()})
        if (列) 列->before_reading([往] { 读入(*往, SIZE_MAX); });
    读入(*往, 首读年数);
    if (往->读者) 主人.start_routine(读往年(往));
    return true;
}
