// SPDX-License-Identifier: MIT
// A point of bare field, where a press is a miss: the browser tests and the
// page's figures both aim there.
"use strict";

// The first point, row by row, a few pixels clear of every figure and piece
// of scenery the page lists (Vexle.fieldBoxes), in panel pixels.
function barePoint(boxes) {
  for (let y = 5; y < 350; y += 7) {
    for (let x = 5; x < 440; x += 7) {
      const covered = boxes.some((b) => x >= b.left - 2 && x < b.left + b.width + 2 &&
        y >= b.top - 2 && y < b.top + b.height + 2);
      if (!covered) return [x, y];
    }
  }
  throw new Error("no bare field to miss on");
}

module.exports = { barePoint };
