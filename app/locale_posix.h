// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace tumblet::app {

// Gives the environment's locale a UTF-8 character type where it has none (no locale at all,
// "C", "POSIX", another encoding), chosen as Qt 6.8 would: the locale's language in UTF-8, else
// C.UTF-8, else C.utf8. Qt 6.8 makes that choice itself but warns of it on standard error, and
// Qt 6.4 stays in ASCII. Only the character type changes: a set LC_ALL hands its value to each
// other category, so that the language of the messages stays. Nothing changes where the
// locale is UTF-8 already or names one the system lacks; the process's own locale is left as
// it was. Call it before the QApplication is made, while the program has one thread.
void chooseUtf8CharacterType();

} // namespace tumblet::app
