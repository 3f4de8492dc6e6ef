// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests of the real program know of its windows (window_facts.txt), for the widget
// tests that check the windows against that statement rather than against the program's own
// constants (ui/palette.h, ui/layout.h).
#include "window_facts_text.h"

#include <QColor>
#include <QSize>

#include <map>
#include <sstream>
#include <string>

namespace tumblet::testing {

// NAME=VALUE lines; the lines starting with '#' are comments.
inline std::map<std::string, std::string> sessionFacts() {
    std::istringstream text(WindowFactsText);
    std::map<std::string, std::string> facts;
    for (std::string line; std::getline(text, line);) {
        const auto equals = line.find('=');
        if (!line.empty() && line[0] != '#' && equals != std::string::npos)
            facts[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return facts;
}

// One fact, or "" where there is none.
inline std::string windowFact(const std::string& name) {
    const auto facts = sessionFacts();
    const auto found = facts.find(name);
    return found == facts.end() ? std::string() : found->second;
}

// The numbers of a fact written with one separator between them: R,G,B or WIDTHxHEIGHT. Fewer
// numbers than asked, or more, give none.
inline bool factNumbers(const std::string& name, char separator, int* numbers, int count) {
    std::istringstream text(windowFact(name));
    for (int n = 0; n < count; ++n) {
        char between = separator;
        if ((n > 0 && !(text >> between)) || between != separator || !(text >> numbers[n]))
            return false;
    }
    return text.peek() == std::char_traits<char>::eof();
}

// A colour written R,G,B; an invalid colour where the fact is missing or malformed.
inline QColor factColour(const std::string& name) {
    int rgb[3];
    return factNumbers(name, ',', rgb, 3) ? QColor(rgb[0], rgb[1], rgb[2]) : QColor();
}

// A size written WIDTHxHEIGHT; an invalid size where the fact is missing or malformed.
inline QSize factSize(const std::string& name) {
    int size[2];
    return factNumbers(name, 'x', size, 2) ? QSize(size[0], size[1]) : QSize();
}

} // namespace tumblet::testing
