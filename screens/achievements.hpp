#pragma once
// 成就: the achievements of the table (游戏表格::成就), how many are reached, and each, newest first
// or by tier: reached ones with the life, the age and the date, hidden ones not reached as "？？？"
// with their hint, the rest with their progress where it counts. Opened from the home screen and from 此生;
// the file of those reached is read on opening (save/achievement_file.hpp). "返回" closes.
#include <string>
#include <vector>

#include "framework/panel.hpp"
#include "model/achievements.hpp"
#include "model/life_record.hpp"

class 成就面板 : public 面板 {
  public:
    std::string type_name() const override { return "成就面板"; }
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();

  protected:
    void start() override;

  private:
    void 列出(bool 按等级);
    成就簿 簿_;
    人生数值表 数值_;
};

// "已达成 N / M".
std::string 成就进度(const std::vector<成就定义>& 表, const 成就簿& 簿);
// The rows in the order shown: reached ones newest first, then the rest in table order; 按等级: by
// tier, then table order.
std::vector<const 成就定义*> 成就顺序(const std::vector<成就定义>& 表, const 成就簿& 簿, bool 按等级);
// One row's text; 达: its record, none while not reached. One not reached whose condition is a
// single "名 >= N" shows how far 数值 has come ("好友最多 7/10").
std::string 成就条目文字(const 成就定义& d, const 已达成就* 达, const 人生数值表& 数值 = {});
// What progress is measured against: the newest life of 录 and the figures across lives.
人生数值表 最近数值(const 往生录& 录, int32_t 飞升次数);
