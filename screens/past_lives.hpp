#pragma once
// 往生录: every ended life, newest first, one record per life (a life left by 结束吧 as it stands: it
// may go on), under the totals (lives lived, ascensions, the longest life, the highest realm), the
// figures across lives and the realms reached as a chart. Pressing a record opens its summary again
// (and from there its story); "返回" closes.
#include <string>
#include <vector>

#include "engine/bar_chart.hpp"

#include "framework/panel.hpp"
#include "model/life_record.hpp"

class 往生录面板 : public 面板 {
  public:
    std::string type_name() const override { return "往生录面板"; }
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();

  protected:
    void start() override;
};

// The totals line at the top; 飞升次数 is the save root's own counter.
std::string 往生总计(const 往生录& 录, int32_t 飞升次数);
// The figures across lives: years lived, battles, how the lives ended, the most frequent events.
std::string 往生统计(const 往生录& 录);
// The chart's rows: one per major realm of the realm table, in its order (凡人 first), each with
// the lives that reached it as their highest; rows at 0 included.
std::vector<engine::BarChart::Row> 境界图行(const 往生录& 录, const std::vector<std::string>& 境界名);
// One record's line in the list; 未了: its slot still holds the life.
std::string 往生条目文字(const 往生记录& r, bool 未了);
