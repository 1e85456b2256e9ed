// SPDX-License-Identifier: MIT
// The local time zone as the C library will read it.
#include "desktop/timezone.h"

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>

namespace vexle {
namespace {

// The file the C library reads the local zone from, for TZ (null: unset) and
// TZDIR (null: unset): TZ's name without its leading ':', under TZDIR or the
// system's zone folder unless it starts with '/'; unset, the system's zone.
std::string timeZoneFile(const char* tz, const char* tzdir) {
    if (tz == nullptr) {
        return "/etc/localtime";
    }
    std::string name = tz[0] == ':' ? tz + 1 : tz;
    if (name.empty()) {
        name = "Universal";  // TZ="" is UTC, read from the zone folder
    }
    if (name.front() == '/') {
        return name;
    }
    const std::string folder = tzdir != nullptr && tzdir[0] != '\0' ? tzdir : "/usr/share/zoneinfo";
    return folder + "/" + name;
}

}  // namespace

std::optional<std::string> avoidUnreadableTimeZone() {
    const std::string file = timeZoneFile(std::getenv("TZ"), std::getenv("TZDIR"));
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return std::nullopt;  // a missing file is read as UTC, or TZ as a rule
    }
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    return file;
}

}  // namespace vexle
