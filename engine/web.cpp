#ifdef __EMSCRIPTEN__
#include "engine/web.hpp"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "engine/driver.hpp"
#include "engine/file_read.hpp"
#include "engine/node.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"
#include "engine/text_page.hpp"

namespace engine {

bool WebPlatform::open_link(const std::string& url) {
    // Only web links, as on the desktop.
    const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!web) return false;
    return EM_ASM_INT({ return Module.xianluOpenLink(UTF8ToString($0)) ? 1 : 0; }, url.c_str()) != 0;
}

void WebPlatform::quit() {
    toast("网页里的游戏不能自行关闭：关掉这个标签页即可退出。");
}

std::string WebPlatform::export_file(const std::string& name, std::string_view contents) {
    if (!web_download(name, contents))
        throw std::system_error(std::make_error_code(std::errc::operation_not_permitted), "下载未能开始");
    return "";  // the browser shows the download itself
}

void WebPlatform::import_file(const std::vector<std::string>&, FilePicked picked) {
    web_pick_file(file_size_limit(),
                  [picked = std::move(picked)](std::optional<std::string> bytes, std::string problem) {
                      picked(PickedFile{std::move(bytes), std::move(problem)});
                  });
}

void WebPlatform::vibrate(const std::vector<int>& pattern) {
    EM_ASM({ Module.xianluVibrate(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1)); }, pattern.data(),
           static_cast<int>(pattern.size()));
}

void WebPlatform::text_page_in_place(bool on) {
    EM_ASM({ Module.xianluTextPageInPlace($0); }, on ? 1 : 0);
}

namespace {
std::unique_ptr<TextPage> text_page;  // as long as the page
}  // namespace

void start_web_text_page(TextModeWords words) {
    text_page = std::make_unique<TextPage>(std::move(words));
}

void flush_web_storage() {
    EM_ASM({ Module.xianluFlush(); });
}

void web_want_full_font() {
    EM_ASM({ Module.xianluFullFont(); });
}

void web_keyboard(bool shown, Rect where) {
    EM_ASM({ Module.xianluKeyboard($0, $1, $2, $3, $4); }, shown ? 1 : 0, where.x, where.y, where.w, where.h);
}

bool web_download(const std::string& name, std::string_view contents) {
    return EM_ASM_INT({ return Module.xianluDownload(UTF8ToString($0), $1, $2) ? 1 : 0; }, name.c_str(),
                      contents.data(), contents.size()) != 0;
}

namespace {
// The one file request the page answers (a second replaces the first, as a second picker would).
std::function<void(std::optional<std::string>, std::string)> pending_pick;
}  // namespace

void web_pick_file(std::size_t limit,
                   std::function<void(std::optional<std::string> bytes, std::string problem)> picked) {
    pending_pick = std::move(picked);
    EM_ASM({ Module.xianluPickFile($0); }, static_cast<double>(limit));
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
// The page's answer to web_pick_file: the file's bytes (data, size), or null and why not. It
// arrives between frames, so the answer is posted into the next one.
EMSCRIPTEN_KEEPALIVE void xianlu_web_picked(const char* data, int size, const char* problem) {
    auto picked = std::move(engine::pending_pick);
    engine::pending_pick = nullptr;
    if (!picked) return;
    std::optional<std::string> bytes;
    if (data) bytes = std::string(data, static_cast<std::size_t>(size));
    std::string why = problem ? problem : "";
    if (engine::Scene* s = engine::Scene::current_or_null())
        s->post("the picked file", [picked, bytes, why] { picked(bytes, why); });
}
// The whole font has arrived at file (web_want_full_font).
EMSCRIPTEN_KEEPALIVE void xianlu_web_font(const char* file) {
    if (engine::Scene* s = engine::Scene::current_or_null())
        s->post("the full font", [s, f = std::string(file)] { s->replace_font(f); });
}
// The page is hidden or closed: what the game still holds is written (then the page flushes).
EMSCRIPTEN_KEEPALIVE void xianlu_web_leaving() {
    engine::before_leaving();
}
// A notice of the page (storage refused or full), shown as the game's own.
EMSCRIPTEN_KEEPALIVE void xianlu_web_toast(const char* text) {
    // Posted: between frames, a browser frame with nothing due would be skipped and the toast unseen.
    if (engine::Scene* s = engine::Scene::current_or_null())
        s->post("a notice of the page", [s, t = std::string(text)] { s->platform().toast(t); });
}
// For the browser test, which taps like a finger: where the top-most visible NAME is drawn, as
// "x y w h" in pixels of the canvas's backing store ("" when nothing shows), and the texts of the
// visible NAMEs, one a line (the script verbs' lookups).
EMSCRIPTEN_KEEPALIVE const char* xianlu_web_where(const char* name) {
    static std::string answer;
    answer.clear();
    engine::Scene* s = engine::Scene::current_or_null();
    if (!s) return answer.c_str();
    std::ostringstream none;
    engine::Driver driver(*s, none);
    if (engine::Node* n = driver.find_visible(name)) {
        const engine::Rect r = n->world_rect();
        const engine::Vec2 size = s->window_size();
        const auto box = engine::Letterbox::fit(static_cast<int>(size.x), static_cast<int>(size.y));
        answer = std::to_string(box.offset_x + r.x * box.scale) + " " +
                 std::to_string(box.offset_y + (engine::canvas_height - r.y - r.h) * box.scale) + " " +
                 std::to_string(r.w * box.scale) + " " + std::to_string(r.h * box.scale);
    }
    return answer.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* xianlu_web_texts(const char* name) {
    static std::string answer;
    answer.clear();
    engine::Scene* s = engine::Scene::current_or_null();
    if (!s) return answer.c_str();
    std::ostringstream none;
    engine::Driver driver(*s, none);
    try {
        for (const std::string& t : driver.texts(name)) answer += t + "\n";
    } catch (const engine::DriverError&) {
    }
    return answer.c_str();
}
// The text page (reader.js asks a few times a second): the screen as JSON when it changed, else "".
EMSCRIPTEN_KEEPALIVE const char* xianlu_web_text_page() {
    static std::string answer;
    engine::Scene* s = engine::Scene::current_or_null();
    answer = s && engine::text_page ? engine::text_page->update(*s) : "";
    return answer.c_str();
}
// A button of the text page pressed, as text mode's key: 1 when there is such a key.
EMSCRIPTEN_KEEPALIVE int xianlu_web_text_press(const char* key) {
    engine::Scene* s = engine::Scene::current_or_null();
    return s && engine::text_page && engine::text_page->press(*s, key) ? 1 : 0;
}
// The text page's field `input` holds text (and Enter was pressed in it: submit 1).
EMSCRIPTEN_KEEPALIVE int xianlu_web_text_type(int input, const char* text, int submit) {
    engine::Scene* s = engine::Scene::current_or_null();
    return s && engine::text_page && engine::text_page->type(*s, input, text, submit != 0) ? 1 : 0;
}
// The browser's back button: Escape, when the game has a use for it now (1: it was sent; 0: the page
// may leave as the browser means to).
EMSCRIPTEN_KEEPALIVE int xianlu_web_back() {
    engine::Scene* s = engine::Scene::current_or_null();
    if (!s || !s->acts_on(engine::Key::escape)) return 0;
    engine::InputEvent e{engine::InputEvent::Kind::key};
    e.key = engine::Key::escape;
    engine::push(std::move(e));
    return 1;
}
// The toasts showing now, one a line (the browser test reads what the page told the player).
EMSCRIPTEN_KEEPALIVE const char* xianlu_web_toasts() {
    static std::string answer;
    answer.clear();
    if (engine::Scene* s = engine::Scene::current_or_null())
        for (const std::string& t : s->visible_toasts()) answer += t + "\n";
    return answer.c_str();
}
// 1 Enter, 2 Backspace, 3 Escape.
EMSCRIPTEN_KEEPALIVE void xianlu_web_key(int key) {
    engine::InputEvent e{engine::InputEvent::Kind::key};
    e.key = key == 1 ? engine::Key::enter : key == 2 ? engine::Key::backspace : engine::Key::escape;
    if (key >= 1 && key <= 3) engine::push(std::move(e));
}
}
#endif
