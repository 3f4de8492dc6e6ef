// SPDX-FileCopyrightText: 2027 Mire-Knights
// SPDX-License-Identifier: GPL-3.0-or-later
// field_watch SECONDS X Y WIDTHxHEIGHT COLUMNSxROWS: watches the game's field on the X screen,
// WIDTHxHEIGHT pixels at X, Y of the root window in COLUMNS by ROWS cells, and prints a line
// "MS TOP BOTTOM" each time the rows its coloured cells span change (rows from 1 at the bottom;
// 0 0 for an empty field), MS counted from the start of the watch, for SECONDS.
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
#include <thread>

namespace {

struct Span {
    int top = 0;
    int bottom = 0;
    bool operator==(const Span&) const = default;
};

struct Field {
    int x, y, width, height, columns, rows;
};

// The rows that the coloured cells of a picture of the field span; each cell is read at its
// centre, inside its border.
Span colouredRows(const Field& field, const std::uint8_t* pixels) {
    Span span;
    const int pitchX = field.width / field.columns;
    const int pitchY = field.height / field.rows;
    for (int row = 0; row < field.rows; ++row) {
        for (int column = 0; column < field.columns; ++column) {
            const int x = column * pitchX + pitchX / 2;
            const int y = row * pitchY + pitchY / 2;
            const std::size_t offset = static_cast<std::size_t>(y) * field.width + x;
            const std::uint8_t* pixel = pixels + 4 * offset;
            if (pixel[0] == 0xFF && pixel[1] == 0xFF && pixel[2] == 0xFF)
                continue;
            const int fromBottom = field.rows - row;
            if (span.top == 0)
                span.top = fromBottom;
            span.bottom = fromBottom;
        }
    }
    return span;
}

bool readArguments(int argc, char* argv[], double& seconds, Field& field) {
    if (argc != 6)
        return false;
    seconds = std::strtod(argv[1], nullptr);
    field.x = std::atoi(argv[2]);
    field.y = std::atoi(argv[3]);
    const bool sizes = std::sscanf(argv[4], "%dx%d", &field.width, &field.height) == 2 &&
                       std::sscanf(argv[5], "%dx%d", &field.columns, &field.rows) == 2;
    return sizes && seconds > 0 && field.width > 0 && field.height > 0 && field.columns > 0 &&
           field.rows > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    double seconds = 0;
    Field field{};
    if (!readArguments(argc, argv, seconds, field)) {
        std::fprintf(stderr, "usage: %s SECONDS X Y WIDTHxHEIGHT COLUMNSxROWS\n", argv[0]);
        return 2;
    }
    xcb_connection_t* connection = tumblet::xclient::connectToDisplay("field_watch");
    if (!connection)
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    Span seen{-1, -1};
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
        const Span now = colouredRows(field, xcb_get_image_data(image));
        std::free(image);
        if (!(now == seen)) {
            using std::chrono::milliseconds;
            const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
            std::printf("%lld %d %d\n", static_cast<long long>(ms), now.top, now.bottom);
            std::fflush(stdout);
            seen = now;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    xcb_disconnect(connection);
    return status;
}
