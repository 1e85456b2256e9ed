// A reading of the clock: the date and the time of day to the minute.
#pragma once

namespace vexle {

struct ClockTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0;  // 24-hour clock
};

}  // namespace vexle
