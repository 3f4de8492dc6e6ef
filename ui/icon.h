// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

namespace tumblet::ui {

// The game's icon: a red firecracker with a sparking fuse. One drawing serves every form of
// it: the window icon, the PNGs and the scalable SVG that the desktop uses.
QImage iconImage(int size);
QString iconSvg();
// The window icon of both windows, at 16 and 32 pixels and larger.
QIcon firecrackerIcon();

} // namespace tumblet::ui
