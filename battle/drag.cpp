// Dragging a unit of the protagonist's side from cell to cell. Pointer positions arrive in canvas
// units (1080 × 2160) and "视图1" fills the canvas, so the unit stays under the finger at any window
// size.
#include <charconv>

#include "battle/battle.hpp"

namespace {
// A cell's name is its index.
int32_t 格子索引(const engine::Node& 格) {
    int32_t 值 = 0;
    const std::string& 名 = 格.name();
    auto [尾, 错] = std::from_chars(名.data(), 名.data() + 名.size(), 值);
    if (错 != std::errc{} || 尾 != 名.data() + 名.size())
        throw std::runtime_error("格子「" + 名 + "」的名称不是格子序号");
    return 值;
}

// The drop target: the hit node or the nearest ancestor that carries a tag, so a drop on a card's
// bar counts as a drop on the card.
engine::Node* 落点(engine::Node* h) {
    for (; h; h = h->parent())
        if (!h->tag().empty()) return h;
    return nullptr;
}
}  // namespace

void 拖拽::初始化(std::shared_ptr<角色> j, engine::Node& tp, 战斗& 战斗) {
    t = node();
    rt = node();
    拖拽父级 = tp;
    r = std::move(j);
    z = 战斗;
    cg = node().get<engine::CanvasGroup>();
    if (!cg) cg = node().add<engine::CanvasGroup>();
    拖拽状态 = false;
}

void 拖拽::更新位置(int32_t 位置, engine::Node& 新父级) {
    r->位置 = 位置;
    放入(新父级);
}

void 拖拽::放入(engine::Node& 格) {
    t->set_parent(格);
    rt->anchored_position({0, 0});
    rt->local_scale({1, 1});
}

void 拖拽::on_drag_start(const engine::PointerEvent& e) {
    if (!z || z->战斗开始 || z->已结束()) return;
    拖拽状态 = true;
    原父级 = t->parent();
    t->set_parent(*拖拽父级, true);
    坐标差 = e.position - rt->anchored_position();
    cg->blocks_hits(false);
    z->格子昏暗(0.5f);
}

void 拖拽::on_drag(const engine::PointerEvent& e) {
    if (!拖拽状态 || !z || z->战斗开始) return;
    rt->anchored_position(e.position - 坐标差);
}

void 拖拽::on_drop(const engine::PointerEvent& e) {
    if (!拖拽状态 || !z) return;
    落到(落点(e.hit));
    拖拽状态 = false;
    cg->blocks_hits(true);
    z->格子昏暗(0);
}

void 拖拽::放到(engine::Node* h) {
    if (!z || z->战斗开始 || z->已结束() || 拖拽状态) return;
    原父级 = t->parent();
    落到(h);
}

void 拖拽::落到(engine::Node* h) {
    if (h && h->tag() == "格子") {
        r->位置 = 格子索引(*h);
        放入(*h);
    } else if (h && h->tag() == "单位" && h != &*t && h->parent()) {
        engine::Node& c = *h->parent();
        const int32_t a = 格子索引(c);
        if (auto* 对方 = h->get<拖拽>(); 对方 && 原父级) 对方->更新位置(r->位置, *原父级);
        r->位置 = a;
        放入(c);
    } else if (原父级) {
        放入(*原父级);
    }
}

void 拖拽::on_click(const engine::PointerEvent&) {
    if (z && !z->战斗开始 && !拖拽状态 && !z->已结束()) z->初始化详情面板(1);
}
