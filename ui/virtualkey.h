// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <Qt>

#include <cstdint>

namespace tumblet::ui {

// The virtual-key code that the game's key handler expects for a Qt key: the code names the
// key, not the character, so Shift+P and P both give 80. Keys without a code give 0.
std::int16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The state of the shift keys as the key handler takes it: Shift 1, Ctrl 2, Alt 4.
std::int16_t shiftState(Qt::KeyboardModifiers modifiers);

} // namespace tumblet::ui
