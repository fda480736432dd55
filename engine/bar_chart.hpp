#pragma once
// A horizontal bar chart: one row per entry, in the order given, each a copy of a row template with
// the children "label" (a Text: the row's name), "bar" (an Image whose fill is the row's value over
// the largest) and "value" (a Text: the value in figures). Rows at 0 are shown with an empty strip.
// Its node lays the rows out (a vertical layout and a fit in the template that holds it). In text
// mode it reads as a table of the same rows.
//
//   auto& c = node.add<BarChart>([] { return assets().instantiate_detached("UI/图表行"); });
//   c.header("境界", "世数");
//   c.rows({{"炼气", 3}, {"筑基", 0}});
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/text_lines.hpp"

namespace engine {

class Node;

class BarChart : public Component, public TextLines {
  public:
    struct Row {
        std::string label;
        int64_t value = 0;
    };
    using Maker = std::function<std::unique_ptr<Node>()>;

    explicit BarChart(Maker make) : make_(std::move(make)) {}
    std::string type_name() const override { return "BarChart"; }

    // The names of the two columns, the first line of the text table (none: no such line).
    void header(std::string label, std::string value);
    // Replaces the rows and their nodes.
    void rows(std::vector<Row> rows);
    const std::vector<Row>& rows() const { return rows_; }
    // value / largest in [0, 1]; 0 when the largest is not above 0 (every row at 0).
    static float share(int64_t value, int64_t largest);

    std::vector<KeyedLine> text_lines() override;

  private:
    Maker make_;
    std::string label_title_, value_title_;
    std::vector<Row> rows_;
};

}  // namespace engine
