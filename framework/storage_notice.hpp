#pragma once
// The browser may clear the saves when it refused to keep the site's storage for good; the player is
// told once a run, the first frame the platform knows it (its answer comes some frames after start).
#include <string>

#include "framework/texts.hpp"

#include "engine/component.hpp"

inline constexpr const char* 存储未保留提示 = 框架文本::存储未保留.data();

class 存储提示 : public engine::Component {
  public:
    std::string type_name() const override { return "存储提示"; }

  protected:
    void start() override;
    void on_destroy() override;
};
