// SPDX-FileCopyrightText: 2026 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// A fixed game for counting instructions: bench/callgrind.sh runs it under callgrind and
// divides the instructions spent inside each of the functions below by the calls it prints.
// Every tick goes through the function of its kind, so the counts split by kind as well.
#include "scripted_game.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <exception>

namespace tumblet::bench::counted {

struct Calls {
    long keys = 0;
    long fallingTicks = 0;
    std::array<long, 5> landingTicks{}; // by rows cleared
};
Calls calls;

// Not inlined, and with work after the call so that it stays a call: callgrind charges each of
// these with exactly the handler's instructions.
[[gnu::noinline]] void pressKey(Fallgrid& game, std::int16_t code) {
    game.Form_KeyDown(code, 0);
    ++calls.keys;
}

[[gnu::noinline]] void fallingTick(Fallgrid& game) {
    game.Timer1_Timer();
    ++calls.fallingTicks;
}

template <int RowsCleared> [[gnu::noinline]] void landingTick(Fallgrid& game) {
    game.Timer1_Timer();
    ++calls.landingTicks[RowsCleared];
}

struct Probe {
    CountingForms& forms;
    long mostCellsPerFallingTick = 0;

    void keys(Fallgrid& game, std::span<const std::int16_t> codes) {
        for (std::int16_t code : codes)
            pressKey(game, code);
    }
    void fallingTicks(Fallgrid& game, int count) {
        for (int n = 0; n < count; ++n) {
            const long before = forms.cellsPainted + forms.cellsRead;
            fallingTick(game);
            mostCellsPerFallingTick =
                std::max(mostCellsPerFallingTick, forms.cellsPainted + forms.cellsRead - before);
        }
    }
    void landingTick(Fallgrid& game, int rowsCleared) {
        switch (rowsCleared) {
        case 0:
            return counted::landingTick<0>(game);
        case 1:
            return counted::landingTick<1>(game);
        case 2:
            return counted::landingTick<2>(game);
        case 3:
            return counted::landingTick<3>(game);
        default:
            return counted::landingTick<4>(game);
        }
    }
};

} // namespace tumblet::bench::counted

int main() {
    using namespace tumblet::bench;
    try {
        ScriptedGame game(longGame());
        counted::Probe probe{game.forms()};
        game.play(probe);
        const counted::Calls& c = counted::calls;
        std::printf("keys %ld\nfalling %ld\n", c.keys, c.fallingTicks);
        for (int rows = 0; rows <= 4; ++rows)
            std::printf("landing%d %ld\n", rows, c.landingTicks[static_cast<std::size_t>(rows)]);
        std::printf("most_cells_per_falling_tick %ld\n", probe.mostCellsPerFallingTick);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fixed_game: %s\n", e.what());
        return 1;
    }
    return 0;
}
