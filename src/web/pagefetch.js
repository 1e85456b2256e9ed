// SPDX-License-Identifier: MIT
// What the page fetches before its first field, asked for as soon as the
// page is read, from a script of its own. The browser notes where in the
// script each request was made, and finds out by reading the function that
// made it once more: here that is a few lines, in the page's own script
// (page.js) some forty thousand characters, milliseconds on the way to the
// first field.
"use strict";

// The WASM, fetched and compiled while the page is read, not once the game's
// script has come and run: the script then finds it compiled or on its way.
async function compileGame() {
  const response = await fetch(gameWasm, { credentials: "same-origin" });
  if (!response.ok) throw new Error(`${gameWasm}: ${response.status}`);
  try {
    return await WebAssembly.compileStreaming(response.clone());
  } catch {
    // a server that does not call it application/wasm
    return WebAssembly.compile(await response.arrayBuffer());
  }
}
const gameCompiled = compileGame();

// The pictures, beside the game's script and WASM (page.js reads them).
const picturesFetched = fetch("pictures.xpm").then((response) => {
  if (!response.ok) throw new Error(`pictures.xpm: ${response.status}`);
  return response.text();
});
