// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>
#include <string>

namespace tumblet::app {

// What the command line asks of the program: to play, or only an answer on standard output.
enum class Request { Play, Help, Version };

// --help or --version, wherever it stands, asks for an answer instead of the game: the first of
// them wins. Every other argument is Qt's, left for the application object as it stands.
Request requestOf(int argc, const char* const argv[]);

// The answer to --help or --version, as the man page (data/tumblet.6.in) words it.
std::string answerTo(Request request);

// Writes the answer to out and returns the program's status: 0, or 1 where it could not be
// written (a full disk, a closed pipe).
int printAnswer(Request request, std::FILE* out);

} // namespace tumblet::app
