#include "framework/storage_notice.hpp"

#include <atomic>
#include <memory>

#include "engine/platform.hpp"
#include "engine/scene.hpp"

// The refusal arrives from the platform at any time (the browser answers some frames after start):
// the platform calls back instead of the game looking every frame, so the window can sleep.
void 存储提示::start() {
    auto 已告知 = std::make_shared<std::atomic<bool>>(false);
    auto 告知 = [已告知] {
        if (已告知->exchange(true)) return;
        if (engine::Scene* s = engine::Scene::current_or_null())
            s->post("存储提示", [] { engine::platform().toast(存储未保留提示); });
    };
    if (engine::storage_refused())
        告知();
    else
        engine::set_storage_refused_listener(告知);
}

void 存储提示::on_destroy() {
    engine::set_storage_refused_listener({});
}
