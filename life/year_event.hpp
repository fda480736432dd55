#pragma once
// 年事: one year as the main page shows it: what the rules rolled, and the log line once it has
// arrived. It lives as long as the buttons of the year.
#include "engine/handle.hpp"
#include "engine/text.hpp"
#include "model/year_roll.hpp"

struct 年事 {
    年结果 果;
    engine::Ref<engine::Text> 日志;
};
