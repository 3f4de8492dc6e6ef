// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The UTF-8 character type chosen before Qt starts: the environment as Qt then applies it, and
// the language the game then speaks.
#include "cleared_environment.h"
#include "locale_posix.h"
#include "translations.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <langinfo.h>
#include <map>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Variables = std::vector<std::pair<const char*, const char*>>;

// The locale variables, and where glibc looks for locales.
constexpr std::array Names = {"LANG",        "LANGUAGE",          "LC_ALL",
                              "LC_CTYPE",    "LC_COLLATE",        "LC_MESSAGES",
                              "LC_MONETARY", "LC_NUMERIC",        "LC_TIME",
                              "LC_ADDRESS",  "LC_IDENTIFICATION", "LC_MEASUREMENT",
                              "LC_NAME",     "LC_PAPER",          "LC_TELEPHONE",
                              "LOCPATH"};

constexpr std::array OtherCategories = {LC_COLLATE, LC_MESSAGES, LC_MONETARY,       LC_NUMERIC,
                                        LC_TIME,    LC_ADDRESS,  LC_IDENTIFICATION, LC_MEASUREMENT,
                                        LC_NAME,    LC_PAPER,    LC_TELEPHONE};

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

using Environment = std::map<std::string, std::optional<std::string>>;

Environment environment() {
    Environment variables;
    for (const char* name : Names)
        variables[name] = variable(name);
    return variables;
}

// The locale as Qt applies it from the environment: none where the environment names a locale
// that the system lacks.
struct AppliedLocale {
    std::string codeset;
    std::string characterType;
    std::vector<std::string> otherCategories;
};

std::optional<AppliedLocale> applyEnvironment() {
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    std::optional<AppliedLocale> applied;
    if (std::setlocale(LC_ALL, "") != nullptr) {
        applied = AppliedLocale{nl_langinfo(CODESET), std::setlocale(LC_CTYPE, nullptr), {}};
        for (const int category : OtherCategories)
            applied->otherCategories.emplace_back(std::setlocale(category, nullptr));
    }
    std::setlocale(LC_ALL, processLocale.c_str());
    return applied;
}

bool systemHas(const char* locale) {
    const std::string processLocale = std::setlocale(LC_ALL, nullptr);
    const bool found = std::setlocale(LC_CTYPE, locale) != nullptr;
    std::setlocale(LC_ALL, processLocale.c_str());
    return found;
}

// The languages the game looks for a catalogue in, best first, as it reads them from the
// environment.
QStringList gameLanguages() {
    const QString messages = tumblet::ui::messagesLocaleOfSystem();
    return tumblet::ui::playerLanguages(QLocale(messages), messages);
}

// The first of them without its country and script; empty for the C locale, which speaks
// English whether as no language at all or as "C".
std::string firstLanguage(const QStringList& languages) {
    if (languages.isEmpty() || languages.front() == u"C")
        return {};
    return QLocale(languages.front()).name().section(u'_', 0, 0).toStdString();
}

// A locale of the tests' own, built with localedef into the build folder: a machine has only
// the locales its administrator generated.
struct OwnLocale {
    const char* name;
    const char* source;
    const char* characterMap;
};

constexpr std::array OwnLocales = {OwnLocale{"sv_SE.ISO-8859-1", "sv_SE", "ISO-8859-1"},
                                   OwnLocale{"sv_SE.UTF-8", "sv_SE", "UTF-8"},
                                   OwnLocale{"de_DE@euro", "de_DE@euro", "ISO-8859-15"}};

bool runs(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Builds the locale into the folder unless it is there already. Each case runs in a process of
// its own, several at once: the locale is built beside its place and renamed into it.
bool buildOwnLocale(const std::filesystem::path& folder, const OwnLocale& locale) {
    const std::filesystem::path target = folder / locale.name;
    if (std::filesystem::exists(target / "LC_CTYPE"))
        return true;
    std::filesystem::create_directories(folder);
    const std::filesystem::path part =
        folder / (std::string(locale.name) + ".part" + std::to_string(getpid()));
    std::error_code ignored;
    if (runs({"localedef", "--quiet", "-i", locale.source, "-f", locale.characterMap, part}))
        std::filesystem::rename(part, target, ignored); // or another case was first
    std::filesystem::remove_all(part, ignored);
    return std::filesystem::exists(target / "LC_CTYPE");
}

struct LocaleCase {
    const char* name;
    Variables variables;
    bool ownLocales; // the environment names locales of the tests' own
    // The character type expected: the first of these the system has; none leaves the
    // environment as it was.
    std::vector<const char*> characterTypes;
    const char* language; // the one the game looks for first; empty for English
};

void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case starts from an environment without a locale, and leaves it and the process's
// locale as they were.
class Utf8CharacterType : public testing::TestWithParam<LocaleCase> {
protected:
    void TearDown() override { std::setlocale(LC_ALL, processLocale_.c_str()); }

    static bool useOwnLocales() {
        const std::filesystem::path folder = TUMBLET_TEST_LOCALES;
        for (const OwnLocale& locale : OwnLocales) {
            if (!buildOwnLocale(folder, locale))
                return false;
        }
        setenv("LOCPATH", folder.c_str(), 1);
        return true;
    }

    std::string processLocale_ = std::setlocale(LC_ALL, nullptr);
    tumblet::test::ClearedEnvironment cleared_{Names};
};

TEST_P(Utf8CharacterType, OnlyTheCharacterTypeChanges) {
    const LocaleCase& c = GetParam();
    if (c.ownLocales && !useOwnLocales())
        GTEST_SKIP() << "not installed: localedef or the locale sources (locales, which "
                        "scripts/setup test installs)";
    for (const auto& [name, value] : c.variables)
        setenv(name, value, 1);
    std::optional<std::string> characterType;
    for (const char* candidate : c.characterTypes) {
        if (!characterType && systemHas(candidate))
            characterType = candidate;
    }
    const std::optional<AppliedLocale> before = applyEnvironment();
    const QStringList languagesBefore = gameLanguages();
    const Environment variablesBefore = environment();

    tumblet::app::chooseUtf8CharacterType();

    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), processLocale_);
    const Environment variablesAfter = environment();
    if (c.characterTypes.empty()) {
        EXPECT_EQ(variablesAfter, variablesBefore);
    } else {
        EXPECT_EQ(variablesAfter.at("LC_CTYPE"), characterType);
        EXPECT_EQ(variablesAfter.at("LC_ALL"), std::optional<std::string>());
        for (const char* name : {"LANG", "LANGUAGE", "LOCPATH"})
            EXPECT_EQ(variablesAfter.at(name), variablesBefore.at(name)) << name;
    }
    const std::optional<AppliedLocale> after = applyEnvironment();
    ASSERT_EQ(after.has_value(), before.has_value());
    if (after && before) {
        EXPECT_EQ(after->codeset, "UTF-8") << after->characterType;
        EXPECT_EQ(after->otherCategories, before->otherCategories);
    }
    const QStringList languages = gameLanguages();
    EXPECT_EQ(languages, languagesBefore) << languages.join(u' ').toStdString();
    EXPECT_EQ(firstLanguage(languages), c.language) << languages.join(u' ').toStdString();
}

const LocaleCase LocaleCases[] = {
    {"NoLocale", {}, false, {"C.UTF-8"}, ""},
    {"LangC", {{"LANG", "C"}}, false, {"C.UTF-8"}, ""},
    {"LangPosix", {{"LANG", "POSIX"}}, false, {"C.UTF-8"}, ""},
    {"CStandsOverSwedish",
     {{"LC_ALL", "C"}, {"LANG", "sv_SE.UTF-8"}, {"LANGUAGE", "sv"}},
     false,
     {"C.UTF-8"},
     ""},
    {"PosixStandsOverGermanMessages",
     {{"LC_ALL", "POSIX"}, {"LC_MESSAGES", "de_DE.UTF-8"}},
     false,
     {"C.UTF-8"},
     ""},
    {"CUtf8", {{"LANG", "C.UTF-8"}}, false, {}, ""},
    {"CUtf8OverC", {{"LC_ALL", "C.UTF-8"}, {"LANG", "C"}}, false, {}, ""},
    {"SwedishInLatin1", {{"LANG", "sv_SE.ISO-8859-1"}}, true, {"sv_SE.UTF-8"}, "sv"},
    {"SwedishInLatin1OverC",
     {{"LC_ALL", "sv_SE.ISO-8859-1"}, {"LANG", "C"}},
     true,
     {"sv_SE.UTF-8"},
     "sv"},
    {"GermanWithEuro",
     {{"LANG", "de_DE@euro"}, {"LC_TIME", "C"}},
     true,
     {"de_DE.UTF-8", "C.UTF-8"},
     "de"},
    {"MissingLocale", {{"LANG", "sv_SE.NO-SUCH-ENCODING"}}, false, {}, "sv"},
};
INSTANTIATE_TEST_SUITE_P(Cases, Utf8CharacterType, testing::ValuesIn(LocaleCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
