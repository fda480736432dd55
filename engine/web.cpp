#ifdef __EMSCRIPTEN__
#include "engine/web.hpp"

#include <emscripten.h>

#include "engine/scene.hpp"

namespace engine {

bool WebPlatform::open_link(const std::string& url) {
    // Only web links, as on the desktop.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    return EM_ASM_INT({ return Module.xianluOpenLink(UTF8ToString($0)) ? 1 : 0; }, url.c_str()) != 0;
}

void flush_web_storage() {
    EM_ASM({ Module.xianluFlush(); });
}

void web_keyboard(bool shown, Rect where) {
    EM_ASM({ Module.xianluKeyboard($0, $1, $2, $3, $4); }, shown ? 1 : 0, where.x, where.y, where.w, where.h);
}

namespace {
void push(InputEvent event) {
    if (Scene* s = Scene::current_or_null()) s->push(std::move(event));
}
}  // namespace

}  // namespace engine

// What the page's hidden input element delivers: typed (or composed) text, the composition as it
// stands, and the keys the field acts on.
extern "C" {
EMSCRIPTEN_KEEPALIVE void xianlu_web_text(const char* text) {
    engine::InputEvent e{engine::InputEvent::Kind::text};
    e.text = text;
    engine::push(std::move(e));
}
EMSCRIPTEN_KEEPALIVE void xianlu_web_editing(const char* text) {
    engine::InputEvent e{engine::InputEvent::Kind::editing};
    e.text = text;
    engine::push(std::move(e));
}
// A notice of the page (storage refused or full), shown as the game's own.
EMSCRIPTEN_KEEPALIVE void xianlu_web_toast(const char* text) {
    if (engine::Scene* s = engine::Scene::current_or_null()) s->platform().toast(text);
}
// 1 Enter, 2 Backspace, 3 Escape.
EMSCRIPTEN_KEEPALIVE void xianlu_web_key(int key) {
    engine::InputEvent e{engine::InputEvent::Kind::key};
    e.key = key == 1 ? engine::Key::enter : key == 2 ? engine::Key::backspace : engine::Key::escape;
    if (key >= 1 && key <= 3) engine::push(std::move(e));
}
}
#endif
