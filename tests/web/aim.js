// SPDX-License-Identifier: MIT
// Where to press on the field so that the press lands on what is meant.
"use strict";

const villains = /^(bad0|bad1|bad2|badr\d|badl\d)$/;

// A point whose 7 x 7 pixels around it lie inside box `index` (or, with
// none, on bare field) and under no box in front of it: a press there lands
// alike wherever either game rounds an edge.
function clearPoint(boxes, index) {
  const box = index === undefined ? { left: 0, top: 0, width: 443, height: 350 } : boxes[index];
  const front = index === undefined ? boxes : boxes.slice(index + 1);
  const touches = (other, x, y) => x + 3 >= other.left && x - 3 < other.left + other.width &&
    y + 3 >= other.top && y - 3 < other.top + other.height;
  for (let y = box.top + 3; y < box.top + box.height - 3; ++y) {
    for (let x = box.left + 3; x < box.left + box.width - 3; ++x) {
      if (!front.some((other) => touches(other, x, y))) return [x, y];
    }
  }
  return null;
}

module.exports = { clearPoint, villains };
