// SPDX-License-Identifier: MIT
// The static server of the page's figures (bench/web_figures.sh): a process of
// its own, so the pages' files do not wait behind the Node process that drives
// the browsers. Serves each folder given on 127.0.0.1, prints one line a
// folder, "FOLDER ADDRESS", then a line "ready", and serves until killed.
// Usage: node serve.js FOLDER...
"use strict";

const { servePage } = require("../../tests/web/harness");

async function main() {
  const folders = process.argv.slice(2);
  for (const folder of folders) {
    const server = await servePage(folder);
    console.log(`${folder} ${server.address}`);
  }
  console.log("ready");
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
