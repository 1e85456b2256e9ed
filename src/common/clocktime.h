// SPDX-License-Identifier: MIT
// A reading of the clock: the date and the time of day to the minute.
#pragma once

namespace vexle {

struct ClockTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0;  // 24-hour clock
};

// What a clock reads that the C library could not turn into a date: no field
// is on the calendar, so it is never stored as a date.
inline constexpr ClockTime unreadableClock{0, 0, 0, 0, 0};

}  // namespace vexle
