#pragma once
#include "engine/component.hpp"

namespace engine {

// Fades a subtree (alpha multiplies every colour below) and can stop it catching pointer hits.
class CanvasGroup : public Component {
  public:
    std::string type_name() const override { return "CanvasGroup"; }
    uint32_t kind_bit() const override { return 32; }
    float alpha() const { return alpha_; }
    void alpha(float a);
    bool blocks_hits() const { return blocks_; }
    void blocks_hits(bool on) { blocks_ = on; }

  private:
    float alpha_ = 1;
    bool blocks_ = true;
};

}  // namespace engine
