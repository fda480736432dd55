#include "framework/storage_notice.hpp"

#include "engine/platform.hpp"
#include "engine/scene.hpp"

void 存储提示::update() {
    if (已告知_ || !engine::storage_refused()) return;
    已告知_ = true;
    engine::platform().toast(存储未保留提示);
}
