// Shortens the page's JavaScript in place: emscripten leaves its names whole (its own
// minifier, closure, needs a newer Java tool than Debian has), so terser (Debian's
// node-terser) renames what only the file itself sees. The page's files have a size budget.
//   NODE_PATH=/usr/share/nodejs node tools/minify_js.cjs FILE.js
const { minify } = require("terser");
const fs = require("fs");

(async () => {
  const file = process.argv[2];
  const result = await minify(fs.readFileSync(file, "utf8"), {
    ecma: 2020, compress: { passes: 2 }, mangle: true,
  });
  fs.writeFileSync(file + ".tmp", result.code);
  fs.renameSync(file + ".tmp", file);
})().catch((error) => {
  console.error(`minify_js: ${process.argv[2]}: ${error.message}`);
  process.exit(1);
});
