// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tumblet::test {

// Unsets the environment variables named for as long as it lives, and then gives each its
// value back, or leaves it unset where it had none: a fixture's member, so that each test
// starts from the same environment and leaves the next one's as it found it.
class ClearedEnvironment {
public:
    explicit ClearedEnvironment(std::span<const char* const> names)
        : names_(names.begin(), names.end()) {
        for (const char* name : names_) {
            const char* value = std::getenv(name);
            saved_.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
            unsetenv(name);
        }
    }
    ~ClearedEnvironment() {
        for (std::size_t n = 0; n < names_.size(); ++n) {
            if (const std::optional<std::string>& value = saved_[n])
                setenv(names_[n], value->c_str(), 1);
            else
                unsetenv(names_[n]);
        }
    }
    ClearedEnvironment(const ClearedEnvironment&) = delete;
    ClearedEnvironment& operator=(const ClearedEnvironment&) = delete;
    ClearedEnvironment(ClearedEnvironment&&) = delete;
    ClearedEnvironment& operator=(ClearedEnvironment&&) = delete;

private:
    std::vector<const char*> names_;
    std::vector<std::optional<std::string>> saved_;
};

} // namespace tumblet::test
