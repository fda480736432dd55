#pragma once
// 一命: a life chosen at creation to end for good at its first end. Its protagonist is not offered
// the videos that would undo an end (广告复活 after a defeat, 广告延寿 when his years run out);
// companions' revivals stay.
namespace 一命 {

// The current slot's life is 一命 (false with no slot).
bool 当前();

}  // namespace 一命
