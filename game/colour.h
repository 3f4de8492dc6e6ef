// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace tumblet {

// A colour as the game holds it: red + 256 x green + 65536 x blue. The game only copies
// colours and compares them for equality.
using Colour = std::uint32_t;

constexpr Colour rgb(int red, int green, int blue) {
    return static_cast<Colour>(red) + 256u * static_cast<Colour>(green) +
           65536u * static_cast<Colour>(blue);
}

constexpr int redOf(Colour c) {
    return static_cast<int>(c & 0xFFu);
}
constexpr int greenOf(Colour c) {
    return static_cast<int>((c >> 8) & 0xFFu);
}
constexpr int blueOf(Colour c) {
    return static_cast<int>((c >> 16) & 0xFFu);
}

// An empty board cell.
constexpr Colour White = rgb(255, 255, 255);
// An empty preview cell.
constexpr Colour LightGrey = rgb(224, 224, 224);

} // namespace tumblet
