#pragma once
#include <memory>

#include "engine/component.hpp"
#include "engine/sprite.hpp"

namespace engine {

// A sprite (or, without one, a plain rectangle with optional rounded corners) tinted by a colour.
// fill_amount < 1 shows only the left part, as for health bars. Catches pointer hits by default.
class Image : public UiElement {
  public:
    std::string type_name() const override { return "Image"; }
    uint32_t kind_bit() const override { return 2; }

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void sprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void color(Color c) { color_ = c; }
    float fill_amount() const { return fill_; }
    void fill_amount(float f);  // clamped to [0, 1]; NaN reads as 0
    // Resizes the node to the sprite's size in pixels (1 pixel = 1 canvas unit).
    void set_native_size();
    float corner_radius() const { return radius_; }
    void corner_radius(float r) { radius_ = r; }
    bool catches_hits() const override { return hit_; }
    void catches_hits(bool h) { hit_ = h; }
    // The sprite's own pixels follow the scene's palette too (a page's painted backdrop), unlike
    // pictures such as portraits, which keep their colours whatever the theme.
    bool themed() const { return themed_; }
    void themed(bool on) { themed_ = on; }

  private:
    std::shared_ptr<const Sprite> sprite_;
    Color color_{255, 255, 255, 255};
    float fill_ = 1;
    bool themed_ = false;
    float radius_ = 0;
    bool hit_ = true;
};

}  // namespace engine
