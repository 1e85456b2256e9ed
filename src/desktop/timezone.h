// SPDX-License-Identifier: MIT
// The local time zone as the C library will read it. A zone "file" that is a
// pipe or a device holds the first reading of the clock (the time a score is
// stored at) for ever, and the game with it, deaf to the signals its window
// acts on; such a zone is not read at all.
#pragma once

#include <optional>
#include <string>

namespace vexle {

// Where that file exists and is not a plain file, the game keeps time in UTC
// (TZ set so) and the file's name is given back, for the player to be told.
std::optional<std::string> avoidUnreadableTimeZone();

}  // namespace vexle
