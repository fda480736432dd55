#pragma once
// 关于面板: opened from 设置; shows framework/about.hpp's texts; 返回 closes.
#include <string>

#include "framework/panel.hpp"

class 方法脚本;

class 关于面板 : public 面板 {
  public:
    std::string type_name() const override { return "关于面板"; }
    void start() override;
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();
    static void 打开(方法脚本& 方法);
};
