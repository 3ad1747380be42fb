#include "icon.h"

#include <array>

namespace pitagoras {

namespace {

using draw::FilledTriangle;
using draw::Line;
using draw::Rgb;

// Legs of 3 and 4 units with the right angle bottom left; the hypotenuse is 5.
constexpr double kUnit = 1 / 4.6;
constexpr double kLeft = 0.06, kBottom = 0.84;
constexpr double kRight = kLeft + 4 * kUnit, kTop = kBottom - 3 * kUnit;
constexpr double kWidth = 1 / 16.0;
constexpr double kMark = 0.6 * kUnit;  // the side of the right-angle mark

constexpr Rgb kInside{255, 224, 96}, kLeg{0, 64, 160}, kHypotenuse{200, 32, 32};

constexpr std::array<draw::Shape, 6> kShapes{
    FilledTriangle{{kLeft, kBottom}, {kRight, kBottom}, {kLeft, kTop}, kInside},
    Line{{kLeft, kBottom}, {kRight, kBottom}, kWidth, kLeg},
    Line{{kLeft, kBottom}, {kLeft, kTop}, kWidth, kLeg},
    Line{{kRight, kBottom}, {kLeft, kTop}, kWidth, kHypotenuse},
    Line{{kLeft, kBottom - kMark}, {kLeft + kMark, kBottom - kMark}, kWidth * 0.7, kLeg},
    Line{{kLeft + kMark, kBottom - kMark}, {kLeft + kMark, kBottom}, kWidth * 0.7, kLeg},
};

}  // namespace

std::span<const draw::Shape> IconShapes() { return kShapes; }

}  // namespace pitagoras
