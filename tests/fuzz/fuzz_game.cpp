// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// The fuzzer's bytes played as one run of the game: each byte an event (a tick or a key with its
// code and shift state), with the spawns and the new games after a game over reading one more
// byte each. Every promise the soak checks is checked here after every event.
#include "game_driver.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tumblet::testing::BufferSource bytes(data, size);
    tumblet::testing::GameDriver driver(bytes);
    if (!driver.run()) {
        std::fprintf(stderr, "fuzz_game: %s\n", driver.failure().c_str());
        std::abort();
    }
    return 0;
}
