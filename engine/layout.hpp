#pragma once
// Layout groups place a node's active children; ContentFit sizes a node to its content. The layout
// step of every frame runs them (only geometry changes there: tree changes are refused).
#include "engine/component.hpp"
#include "engine/text.hpp"

namespace engine {

struct Padding {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

class LayoutGroup : public Component {
  public:
    Padding padding() const { return padding_; }
    void padding(Padding p) { padding_ = p, layout_changed(); }
    Align child_alignment() const { return align_; }
    void child_alignment(Align a) { align_ = a, layout_changed(); }
    // The content size of the children as last laid out (for ContentFit).
    Vec2 content_size() const { return content_; }

  protected:
    friend struct LayoutPass;
    Padding padding_;
    Align align_ = Align::top_left;
    Vec2 content_{};
};

// Children in a line, one after the other, with `spacing` between them. With expand each child
// gets the full inner size across the line.
class LinearLayout : public LayoutGroup {
  public:
    float spacing() const { return spacing_; }
    void spacing(float s) { spacing_ = s, layout_changed(); }
    bool expand() const { return expand_; }
    void expand(bool on) { expand_ = on, layout_changed(); }
    bool vertical() const { return vertical_; }

  protected:
    LinearLayout(bool vertical, bool expand) : expand_(expand), vertical_(vertical) {}

  private:
    friend struct LayoutPass;
    float spacing_ = 0;
    bool expand_;
    bool vertical_;
    // The children as last laid out: how many, the sum of their sizes along the line with the
    // spacing between them, the largest across it (so children added at the end add to these).
    size_t laid_ = 0;
    float main_ = 0;
    float cross_ = 0;
};

// Children one under the other (first child at the top); expand is on by default.
class VerticalLayout : public LinearLayout {
  public:
    VerticalLayout() : LinearLayout(true, true) {}
    std::string type_name() const override { return "VerticalLayout"; }
    uint32_t kind_bit() const override { return 64; }
};

// Children side by side (first child on the left); expand is off by default.
class HorizontalLayout : public LinearLayout {
  public:
    HorizontalLayout() : LinearLayout(false, false) {}
    std::string type_name() const override { return "HorizontalLayout"; }
    uint32_t kind_bit() const override { return 128; }
};

// Children in rows of equal cells, left to right, top to bottom. columns = 0 fits as many as the
// width allows. The start corner is where the first child goes (a right corner fills each row from
// the right, a bottom corner fills the rows from the bottom up).
class GridLayout : public LayoutGroup {
  public:
    std::string type_name() const override { return "GridLayout"; }
    uint32_t kind_bit() const override { return 256; }
    Vec2 cell_size() const { return cell_; }
    void cell_size(Vec2 c) { cell_ = c, layout_changed(); }
    Vec2 spacing() const { return spacing_; }
    void spacing(Vec2 s) { spacing_ = s, layout_changed(); }
    int columns() const { return columns_; }
    void columns(int n) { columns_ = n, layout_changed(); }
    Align start_corner() const { return start_; }
    void start_corner(Align a) { start_ = a, layout_changed(); }

  private:
    friend struct LayoutPass;
    Align start_ = Align::top_left;
    Vec2 cell_{100, 100};
    Vec2 spacing_{};
    int columns_ = 0;
};

// Sizes its node to the preferred size of its content on the chosen axes: the children laid out
// by the node's layout group, or the node's Text (with `padding` around it). Never smaller than
// `minimum`, so a card keeps room for its buttons and grows only when its text needs more.
class ContentFit : public Component {
  public:
    std::string type_name() const override { return "ContentFit"; }
    uint32_t kind_bit() const override { return 512; }
    bool horizontal() const { return horizontal_; }
    void horizontal(bool on) { horizontal_ = on, layout_changed(); }
    bool vertical() const { return vertical_; }
    void vertical(bool on) { vertical_ = on, layout_changed(); }
    Vec2 minimum() const { return minimum_; }
    void minimum(Vec2 m) { minimum_ = m, layout_changed(); }
    Padding padding() const { return padding_; }
    void padding(Padding p) { padding_ = p, layout_changed(); }

  private:
    bool horizontal_ = false;
    bool vertical_ = true;
    Vec2 minimum_{};
    Padding padding_;
};

// The height layout gives a text node with a vertical ContentFit at rect width `width` (the node's
// own height when it has neither): a list can know a line's height without making it a node.
float fitted_height(const Node& n, float width);

// Children with this component are left alone by their parent's layout group.
class IgnoreLayout : public Component {
  public:
    std::string type_name() const override { return "IgnoreLayout"; }
    uint32_t kind_bit() const override { return 1024; }
};

}  // namespace engine
