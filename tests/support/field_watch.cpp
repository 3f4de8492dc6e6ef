// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// field_watch SECONDS X Y WIDTHxHEIGHT COLUMNSxROWS RED,GREEN,BLUE: watches the game's field on
// the X screen, WIDTHxHEIGHT pixels at X, Y of the root window in COLUMNS by ROWS cells, and
// prints a line "MS ROW/ROW/..." each time its cells change: every row of the field, the top row
// first, a '.' for an empty cell (of the colour given) and an 'X' for a cell of any other
// colour, MS counted from the start of the watch, for SECONDS.
//
// It reads the screen a few hundred times a second in one process, so that each change is seen
// within a few milliseconds even on a busy machine, where a screenshot by a tool of its own can
// take longer than a piece at "Hard" takes to fall.
#include "xclient.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <utility>

namespace {

struct Field {
    int x, y, width, height, columns, rows;
    // An empty cell's colour as a pixel's value, 0xRRGGBB.
    std::uint32_t empty;
};

// The cells of a picture of the field, row after row from the top, '/' between the rows; each
// cell is read at its centre, inside its border.
std::string cellsOf(const Field& field, const std::uint8_t* pixels, bool lsbFirst) {
    std::string cells;
    const int pitchX = field.width / field.columns;
    const int pitchY = field.height / field.rows;
    for (int row = 0; row < field.rows; ++row) {
        if (row > 0)
            cells += '/';
        for (int column = 0; column < field.columns; ++column) {
            const int x = column * pitchX + pitchX / 2;
            const int y = row * pitchY + pitchY / 2;
            const std::size_t offset = static_cast<std::size_t>(y) * field.width + x;
            const std::uint8_t* pixel = pixels + 4 * offset;
            const auto byte = [pixel](int at) { return std::uint32_t{pixel[at]}; };
            const std::uint32_t value = lsbFirst ? byte(0) | byte(1) << 8U | byte(2) << 16U
                                                 : byte(3) | byte(2) << 8U | byte(1) << 16U;
            cells += value == field.empty ? '.' : 'X';
        }
    }
    return cells;
}

bool readArguments(int argc, char* argv[], double& seconds, Field& field) {
    if (argc != 7)
        return false;
    seconds = std::strtod(argv[1], nullptr);
    field.x = std::atoi(argv[2]);
    field.y = std::atoi(argv[3]);
    const bool sizes = std::sscanf(argv[4], "%dx%d", &field.width, &field.height) == 2 &&
                       std::sscanf(argv[5], "%dx%d", &field.columns, &field.rows) == 2;
    unsigned red = 0;
    unsigned green = 0;
    unsigned blue = 0;
    const bool colour = std::sscanf(argv[6], "%u,%u,%u", &red, &green, &blue) == 3 && red < 256 &&
                        green < 256 && blue < 256;
    field.empty = red << 16U | green << 8U | blue;
    return sizes && colour && seconds > 0 && field.width > 0 && field.height > 0 &&
           field.columns > 0 && field.rows > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    double seconds = 0;
    Field field{};
    if (!readArguments(argc, argv, seconds, field)) {
        std::fprintf(stderr, "usage: %s SECONDS X Y WIDTHxHEIGHT COLUMNSxROWS RED,GREEN,BLUE\n",
                     argv[0]);
        return 2;
    }
    xcb_connection_t* connection = tumblet::xclient::connectToDisplay("field_watch");
    if (!connection)
        return 1;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    // A pixel's bytes as the server orders them: on a screen of 24 bits, red, green and blue
    // from the most significant byte of three down.
    const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    std::string seen;
    int status = 0;
    while (Clock::now() < deadline) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_image_reply_t* image = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                          static_cast<std::int16_t>(field.x), static_cast<std::int16_t>(field.y),
                          static_cast<std::uint16_t>(field.width),
                          static_cast<std::uint16_t>(field.height), ~0U),
            &error);
        const int length = image ? xcb_get_image_data_length(image) : 0;
        if (length != 4 * field.width * field.height) {
            std::fprintf(stderr, "field_watch: no picture of %dx%d pixels at %d, %d%s\n",
                         field.width, field.height, field.x, field.y,
                         image ? " in 32 bits a pixel" : "");
            std::free(image);
            std::free(error);
            status = 1;
            break;
        }
        std::string now = cellsOf(field, xcb_get_image_data(image), lsbFirst);
        std::free(image);
        if (now != seen) {
            using std::chrono::milliseconds;
            const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
            std::printf("%lld %s\n", static_cast<long long>(ms), now.c_str());
            std::fflush(stdout);
            seen = std::move(now);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    xcb_disconnect(connection);
    return status;
}
