// SPDX-License-Identifier: MIT
// What the browser tests know of the field: the colours it may show and
// where a drawn box can be pressed.
"use strict";

const fs = require("node:fs");
const path = require("node:path");

// Every colour the field may show: its green, the leader's red ground, and
// the colours of the pictures.
function fieldPalette(picturesFolder) {
  const colours = new Set(["00c000", "ff0000"]);
  for (const file of fs.readdirSync(picturesFolder)) {
    const text = fs.readFileSync(path.join(picturesFolder, file), "utf8");
    for (const match of text.matchAll(/ c #([0-9A-Fa-f]{6})"/g)) colours.add(match[1].toLowerCase());
  }
  return colours;
}

// A point of the box no box in front of it covers, or none.
function uncoveredPoint(boxes, index) {
  const box = boxes[index];
  const inside = (other, x, y) =>
    x >= other.left && x < other.left + other.width && y >= other.top && y < other.top + other.height;
  for (let dy = 0; dy < box.height; dy += 3) {
    for (let dx = 0; dx < box.width; dx += 3) {
      const x = box.left + dx;
      const y = box.top + dy;
      if (!boxes.slice(index + 1).some((other) => inside(other, x, y))) return [x, y];
    }
  }
  return null;
}

module.exports = { fieldPalette, uncoveredPoint };
