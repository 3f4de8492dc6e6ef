// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#include "locale_posix.h"

#include <array>
#include <clocale>
#include <cstdlib>
#include <langinfo.h>
#include <optional>
#include <string>
#include <strings.h>

namespace tumblet::app {

namespace {

// The categories LC_ALL stands for, the character type aside; the last six are glibc's.
constexpr std::array OtherCategories = {
    "LC_COLLATE",        "LC_MESSAGES",    "LC_MONETARY", "LC_NUMERIC", "LC_TIME",     "LC_ADDRESS",
    "LC_IDENTIFICATION", "LC_MEASUREMENT", "LC_NAME",     "LC_PAPER",   "LC_TELEPHONE"};

bool isUtf8(const char* codeset) {
    return strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0;
}

// "sv_SE.ISO-8859-1" and "de_DE@euro" without their encoding and modifier, in UTF-8.
std::string inUtf8(const std::string& locale) {
    return locale.substr(0, locale.find_first_of(".@")) + ".UTF-8";
}

// The UTF-8 character type for the environment's locale, tried on this process's locale; none
// where that locale needs none or cannot be had.
std::optional<std::string> utf8CharacterTypeOfEnvironment() {
    if (std::setlocale(LC_ALL, "") == nullptr || isUtf8(nl_langinfo(CODESET)))
        return std::nullopt;
    const std::array candidates = {inUtf8(std::setlocale(LC_CTYPE, nullptr)),
                                   std::string("C.UTF-8"), std::string("C.utf8")};
    for (const std::string& candidate : candidates) {
        if (std::setlocale(LC_CTYPE, candidate.c_str()) != nullptr)
            return candidate;
    }
    return std::nullopt;
}

void spreadAllOverEachCategory() {
    const char* all = std::getenv("LC_ALL");
    if (all == nullptr || *all == '\0')
        return;
    const std::string value = all;
    for (const char* category : OtherCategories)
        setenv(category, value.c_str(), 1);
    unsetenv("LC_ALL");
}

} // namespace

void chooseUtf8CharacterType() {
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    const std::optional<std::string> characterType = utf8CharacterTypeOfEnvironment();
    std::setlocale(LC_ALL, processLocale.c_str());
    if (!characterType)
        return;
    spreadAllOverEachCategory();
    setenv("LC_CTYPE", characterType->c_str(), 1);
}

} // namespace tumblet::app
