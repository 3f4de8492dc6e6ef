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

std::string answerTo(Request request) {
    switch (request) {
    case Request::Help:
        return "Usage: tumblet [QT-OPTION]...\n"
               "  or:  tumblet --help | --version\n"
               TUMBLET_DESCRIPTION ".\n"
               "\n"
               "  --help     print the options and exit\n"
               "  --version  print the name and version, \"tumblet " TUMBLET_VERSION "\", and exit\n"
               "\n"
               "Any other argument goes to Qt, which takes the options of every Qt program, such as\n"
               "-platform NAME.\n";
    case Request::Version:
        return "tumblet " TUMBLET_VERSION "\n";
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
