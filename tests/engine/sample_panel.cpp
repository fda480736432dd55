/*
 * Adds behaviour to a panel instantiated from a template: each press of the button, Enter or Space
 * makes the player a year older and appends a line to the log. All three inputs lead to
 * next_year(), which also uses the name last typed into the input field. The component finds its
 * nodes by path, so the template's node names must match those used here.
 */
#include "tests/engine/sample_panel.hpp"

#include <fmt/format.h>

#include "engine/button.hpp"
#include "engine/input_field.hpp"
#include "engine/layout.hpp"
#include "engine/scroll_view.hpp"
#include "engine/text.hpp"

namespace engine {

namespace {
class SamplePanel : public Component {
  public:
    std::string type_name() const override { return "SamplePanel"; }

  protected:
    void awake() override {
        Node& n = node();
        n.at("操作按钮列表/下一年").get<Button>()->on_press([this] { next_year(); });
        keys_[0] = scene().bind_key(Key::enter, [this] { next_year(); });
        keys_[1] = scene().bind_key(Key::space, [this] { next_year(); });
        n.at("名字").get<InputField>()->on_change([this](const std::string& name) {
            name_ = name;
            node().at("标题").get<Text>()->plain(name.empty() ? "仙路"
                                                              : name);  // a typed name is never read as tags
        });
    }
    void on_destroy() override {
        // The handlers hold this component's pointer, so a key left bound would call into a
        // destroyed object.
        for (auto id : keys_) scene().unbind_key(id);
    }

  private:
    void next_year() {
        ++age_;
        Node& list = node().at("日志/日志列表");
        Node& line = list.create_child(fmt::format("{}岁", age_));
        line.add<Text>().text(fmt::format("<color=#c8a96a>{}岁</color>：{}平平安安地过了一年。", age_,
                                          name_.empty() ? "你" : no_tags(name_)));
        line.add<ContentFit>();
        // Zero is the bottom end of the log. It is set after the line is added, so that the new
        // line is the one brought into view.
        node().at("日志").get<ScrollView>()->vertical_position(0);
    }
    int age_ = 6;
    std::string name_;
    BindingId keys_[2] = {0, 0};
};
}  // namespace

Node& show_sample_panel(Scene& scene) {
    Node& panel = scene.assets().instantiate("UI/_样例");
    panel.add<SamplePanel>();
    return panel;
}

}  // namespace engine
