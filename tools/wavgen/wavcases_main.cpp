// SPDX-License-Identifier: MIT
// wavcases_write DIR: writes each file of the cue file table as DIR/NAME.wav.
#include <cstdio>
#include <fstream>

#include "wavcases.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavcases_write DIR\n");
        return 2;
    }
    for (const auto& each : vexle::wavcases::allCases()) {
        const std::string path = std::string(argv[1]) + "/" + each.name + ".wav";
        // The stream creates the file but not its directory, so DIR must already exist.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(each.bytes.data()),
                   static_cast<std::streamsize>(each.bytes.size()));
        // A failed open or write stays in the stream's state, and flushing brings out errors still
        // waiting in the buffer, so one test covers all three.
        if (!file.flush()) {
            std::fprintf(stderr, "wavcases_write: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
