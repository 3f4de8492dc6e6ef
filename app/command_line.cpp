// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <string_view>

namespace tumblet::app {

Request requestOf(int argc, const char* const argv[]) {
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        if (argument == "--help")
            return Request::Help;
        if (argument == "--version")
            return Request::Version;
    }
    return Request::Play;
}

namespace {

// The program's name and version, as --version prints it.
constexpr std::string_view NameAndVersion = "tumblet " TUMBLET_VERSION;

std::string help() {
    std::string text = "Usage: tumblet [QT-OPTION]...\n"
                       "  or:  tumblet --help | --version\n";
    text += TUMBLET_DESCRIPTION ".\n\n";
    text += "  --help     print the options and exit\n";
    text += "  --version  print the name and version, \"";
    text += NameAndVersion;
    text += "\", and exit\n\n";
    text += "Any other argument goes to Qt, which takes the options of every Qt program,\n"
            "such as -platform NAME.\n";
    return text;
}

} // namespace

std::string answerTo(Request request) {
    switch (request) {
    case Request::Help:
        return help();
    case Request::Version:
        return std::string(NameAndVersion) + "\n";
    case Request::Play:
        break;
    }
    return "";
}

int printAnswer(Request request, std::FILE* out) {
    const std::string answer = answerTo(request);
    const bool written = std::fputs(answer.c_str(), out) >= 0 && std::fflush(out) == 0;
    return written ? 0 : 1;
}

} // namespace tumblet::app
