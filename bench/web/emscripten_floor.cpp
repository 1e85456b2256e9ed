// SPDX-License-Identifier: MIT
// The second floor of the page's start (bench/web_figures.sh): the smallest
// Emscripten program that draws the field's canvas, built with the page's own
// emcc and link flags, so its script and WASM are fetched, compiled and
// started as the game's are. It fills the canvas once and marks the frame that
// shows it as the game's page marks its field.
#include <emscripten.h>

namespace {

// The script may run before the page below it is read.
EM_JS(void, drawField, (), {
    const draw = () => {
        const canvas = document.getElementById("field");
        const context = canvas.getContext("2d");
        context.fillStyle = "#00c000";
        context.fillRect(0, 0, canvas.width, canvas.height);
        requestAnimationFrame(() => performance.mark("vexle-field-drawn"));
    };
    if (document.getElementById("field")) {
        draw();
    } else {
        document.addEventListener("DOMContentLoaded", draw);
    }
});

}  // namespace

int main() { drawField(); }
