#pragma once
// 生平: the story of a life from 往生录, read-only: its log lines year by year, from the story file
// (save/story_file.hpp), the newest years at once and the older ones over the next frames. "返回"
// closes.
#include <cstdint>
#include <string>

#include "framework/panel.hpp"

class 生平面板 : public 面板 {
  public:
    int64_t 编号 = 0;  // the life's id; set by whoever shows the panel, before its first showing
    std::string 名称;  // the protagonist's

    std::string type_name() const override { return "生平面板"; }
    void 点击(const std::string& 名称) override;
    static void 声明模板名称();

  protected:
    void start() override;
};

// The panel's title: whose story.
std::string 生平标题(const std::string& 名称);
