#include "engine/text_page.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

#include "engine/input_field.hpp"
#include "engine/scene.hpp"
#include "engine/text_safety.hpp"

namespace engine {

namespace {
// A JSON string; the text is first made safe as text mode makes what it prints (no control or
// format characters, valid UTF-8).
std::string json_text(const std::string& text) {
    std::string s = "\"";
    for (char c : drop_controls(text, false)) {
        if (c == '"' || c == '\\')
            s += '\\', s += c;
        else if (static_cast<unsigned char>(c) < 0x20)
            s += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
        else
            s += c;
    }
    return s + "\"";
}

std::string list(const std::vector<std::string>& items) {
    std::string s = "[";
    for (size_t i = 0; i < items.size(); ++i) s += (i ? "," : "") + items[i];
    return s + "]";
}

std::string page_of(const TextScreen& screen) {
    std::vector<std::string> lines;
    for (size_t i = 1; i < screen.head.size(); ++i)
        lines.push_back("{\"text\":" + json_text(screen.head[i]) + "}");
    for (size_t i = 0; i < screen.order.size(); ++i) {
        std::string line = "{\"text\":" + json_text(screen.order[i]);
        const TextRead& read = screen.offers[i];
        if (!read.actions.empty()) {
            std::vector<std::string> actions;
            for (const auto& a : read.actions)
                actions.push_back("{\"key\":" + json_text(a.key) + ",\"label\":" + json_text(a.label) +
                                  ",\"can\":" + (a.can ? "true" : "false") + "}");
            line += ",\"actions\":" + list(actions);
        }
        if (read.input >= 0) {
            const InputField* f = screen.inputs[static_cast<size_t>(read.input)].get();
            line += fmt::format(",\"input\":{},\"value\":{},\"placeholder\":{}", read.input,
                                json_text(f ? f->text() : ""), json_text(f ? f->placeholder() : ""));
        }
        lines.push_back(line + "}");
    }
    return "{\"title\":" + json_text(screen.head.empty() ? "" : screen.head[0]) + ",\"lines\":" + list(lines);
}
}  // namespace

std::string TextPage::update(Scene& scene) {
    // Nothing ran, nothing changed: an idle page costs no reading.
    if (scene.time() == read_at_) return "";
    read_at_ = scene.time();
    TextScreen now = read_text_screen(scene, words_);
    // What is new, once, in the order text mode prints it. Back on a screen left for another (the
    // main page after a battle), what changed there since it was left.
    const bool same = !first_ && now.top == shown_.top.get() && now.head.empty() == shown_.head.empty();
    std::optional<TextScreen> was;
    if (same) {
        was = shown_;
    } else if (!first_) {
        std::erase_if(left_, [&](const TextScreen& l) { return !l.top || l.top == shown_.top.get(); });
        auto back = std::find_if(left_.begin(), left_.end(),
                                 [&](const TextScreen& l) { return l.top == now.top.get(); });
        if (back != left_.end()) was = *back;
        if (shown_.top) left_.push_back(shown_);
    }
    std::vector<std::string> say;
    // What was told belongs to the screen it happened on (a battle's last turn), before the next one.
    for (auto& l : told_.take()) say.push_back(l);
    if (!same && !now.head.empty()) say.push_back(now.head[0]);
    if (was) {
        for (auto& l : new_lines(was->status_lines(), now.status_lines())) say.push_back(l);
        for (auto& l : new_lines(was->texts, now.texts)) say.push_back(l);
    }
    for (auto& l : toasts_.take(scene)) say.push_back(words_.toast + l);
    first_ = false;
    std::string page = page_of(now);
    shown_ = std::move(now);
    if (say.empty() && page == page_) return "";
    page_ = page;
    std::vector<std::string> said;
    for (auto& l : say) said.push_back(json_text(l));
    return page + ",\"say\":" + list(said) + "}";
}

bool TextPage::press(Scene& scene, const std::string& key) {
    return press_text_key(scene, shown_, key);
}

bool TextPage::type(Scene& scene, int input, const std::string& text, bool submit) {
    if (input < 0 || static_cast<size_t>(input) >= shown_.inputs.size() || !shown_.inputs[input])
        return false;
    Ref<InputField> f = shown_.inputs[static_cast<size_t>(input)];
    scene.post("type", [f, text, submit] {
        if (!f) return;
        f->text(text);
        if (submit) f->submit();
    });
    return true;
}

}  // namespace engine
