// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The colours the layouts of both windows fix: the light orange behind everything, and the
// colours of the texts. Frame lines and the texts that set no colour use the system's.
namespace tumblet::ui::palette {

inline constexpr QColor Background(255, 192, 128);
inline constexpr QColor Red(255, 0, 0);
inline constexpr QColor Orange(255, 128, 0);
inline constexpr QColor Green(0, 255, 0);

} // namespace tumblet::ui::palette
