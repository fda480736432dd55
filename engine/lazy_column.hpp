#pragma once
// A run of text lines inside a vertical list that are nodes only near the list's scroll viewport:
// thousands of lines cost the few in view. Its node is one child of the list and lays its lines
// out as the list would (the same spacing, each line at the list's inner width); the lines that are
// not nodes stand as two spacers, above and below. A line's height is measured when it comes near
// the view, and the others a slice a frame; when what is measured lies above the view, the view
// moves with it, so nothing shown moves.
//
//   auto& c = run.add<LazyColumn>(10, [] { return assets().instantiate_detached("UI/行"); });
//   c.prepend(older);          // lines before the first (in order)
//   c.replace(i, line);        // line i reads otherwise
//   c.before_reading(finish);  // what lines() calls first, to hand in the lines still to come
//   c.lines();                 // every line: texts, dump and text mode read these
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace engine {

class Node;
class ScrollView;

class LazyColumn : public Component {
  public:
    using Maker = std::function<std::unique_ptr<Node>()>;
    // spacing: the list's; make: a line's node (a text node, its height by its ContentFit).
    LazyColumn(float spacing, Maker make);
    std::string type_name() const override { return "LazyColumn"; }

    void prepend(std::vector<std::string> older);
    // Line i reads `line` from now on (measured anew; what is in view stays put).
    void replace(size_t i, std::string line);
    void before_reading(std::function<void()> finish) { finish_ = std::move(finish); }
    // Every line, in order (what before_reading handed over included).
    const std::vector<std::string>& lines();
    size_t size() const { return lines_.size(); }
    // Line i of those handed in so far (what before_reading would add is not asked for).
    const std::string& line(size_t i) const { return lines_.at(i); }
    // The lines that are nodes now: [first, first + count).
    size_t first_made() const { return first_; }
    size_t made() const { return made_.size(); }
    // Lines whose heights are not known yet.
    size_t unmeasured() const { return unmeasured_; }
    // Measures up to n of them, the newest first.
    void measure_some(size_t n);
    static constexpr size_t slice = 10;  // lines measured a frame until all are

  protected:
    void awake() override;
    void start() override;

  private:
    bool after_layout();
    ScrollView* view();
    float height(size_t i) const { return heights_[i] >= 0 ? heights_[i] : estimate_; }
    // Measures line i; returns how much its height changed.
    float measure(size_t i);
    void tops();
    // The lines [a, b) whose rects meet [from, to) (distances from the top of this node).
    std::pair<size_t, size_t> meeting(float from, float to) const;
    // The content above the first line in view changed by d (or the whole run, at the bottom).
    void follow(float above);
    bool make_range(size_t a, size_t b);
    void reset_if_resized();
    float width() const;

    float spacing_;
    Maker make_;
    std::function<void()> finish_;
    std::vector<std::string> lines_;
    std::vector<float> heights_;  // < 0: not measured
    std::vector<float> tops_;     // distance from this node's top to each line's top
    bool tops_valid_ = false;
    size_t unmeasured_ = 0;
    float estimate_ = 0;
    float width_ = -1;
    float text_scale_ = -1;
    std::unique_ptr<Node> probe_;
    Node* top_ = nullptr;
    Node* bottom_ = nullptr;
    std::vector<Node*> made_;  // lines first_.. as nodes, in order
    std::vector<std::unique_ptr<Node>> pool_;
    size_t first_ = 0;
    size_t view_first_ = 0;  // the first line in view at the last layout
    Ref<ScrollView> view_;
    bool routine_ = false;
};

}  // namespace engine
