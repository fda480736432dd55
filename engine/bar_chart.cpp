/*
 * Shows labelled values as rows made by a maker function, and gives the same entries as aligned
 * text. Setting the rows rebuilds the child nodes at once, while the text is computed on request
 * from the stored entries and column titles, never from the nodes.
 */
#include "engine/bar_chart.hpp"

#include <algorithm>

#include "engine/image.hpp"
#include "engine/node.hpp"
#include "engine/text.hpp"

namespace engine {

namespace {

// Skips UTF-8 continuation bytes, so "境界" counts as 2, not 6.
std::size_t code_points(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Padded with ideographic spaces to `width` characters: the labels are words of wide characters.
std::string padded(const std::string& s, std::size_t width) {
    std::string out = s;
    for (std::size_t n = code_points(s); n < width; ++n) out += "\u3000";
    return out;
}

}  // namespace

void BarChart::header(std::string label, std::string value) {
    label_title_ = std::move(label);
    value_title_ = std::move(value);
}

float BarChart::share(int64_t value, int64_t largest) {
    if (largest <= 0 || value <= 0) return 0;
    // Clamping before the division keeps the result at 1 or below: 3 of 4 gives 0.75, 5 of 4 gives
    // 1.
    return static_cast<float>(std::min(value, largest)) / static_cast<float>(largest);
}

void BarChart::rows(std::vector<Row> rows) {
    rows_ = std::move(rows);
    // The old rows go before the new are laid out beside them.
    for (Node* old : node().children()) {
        old->set_active(false);
        old->destroy();
    }
    // Starting at 0 means a list without positive values gives every row an empty bar.
    int64_t largest = 0;
    for (const auto& r : rows_) largest = std::max(largest, r.value);
    for (const auto& r : rows_) {
        auto row = make_();
        // The maker must supply all three named children with these components, since the results
        // are dereferenced directly.
        row->at("label").get<Text>()->plain(r.label);
        row->at("value").get<Text>()->plain(std::to_string(r.value));
        row->at("bar").get<Image>()->fill_amount(share(r.value, largest));
        row->local_scale({1, 1});
        node().add_child(std::move(row));
    }
}

std::vector<KeyedLine> BarChart::text_lines() {
    // The title counts towards the width too, so the values line up under theirs: with title "境界"
    // and longest label "炼气期" the title gets one space of padding plus the separator.
    std::size_t width = code_points(label_title_);
    for (const auto& r : rows_) width = std::max(width, code_points(r.label));
    std::vector<KeyedLine> lines;
    if (!label_title_.empty() || !value_title_.empty())
        lines.emplace_back(padded(label_title_, width) + "\u3000" + value_title_);
    for (const auto& r : rows_)
        lines.emplace_back(padded(r.label, width) + "\u3000" + std::to_string(r.value));
    return lines;
}

}  // namespace engine
