// Shortens the page (web/index.html as configured) for its size budget: its script's names
// shortened by terser (Debian's node-terser), as the programs' JavaScript is
// (tools/minify_js.cjs); comments and indentation dropped from its style and markup. Its
// <pre> elements are empty (the script fills them), so no text that shows is touched.
//   NODE_PATH=/usr/share/nodejs node tools/minify_page.cjs IN.html OUT.html
const { minify } = require("terser");
const fs = require("fs");

const css = (text) => text.replace(/\/\*[\s\S]*?\*\//g, "").replace(/\s+/g, " ")
  .replace(/ ?([{};]) ?/g, "$1").trim();
const markup = (text) => text.replace(/<!--[\s\S]*?-->/g, "").replace(/\n\s+/g, "\n");

(async () => {
  const [input, output] = process.argv.slice(2);
  const page = fs.readFileSync(input, "utf8");
  const parts = [];
  // Markup, then a style or an inline script, as many times as they come.
  const pattern = /(<style>)([\s\S]*?)(<\/style>)|(<script>)([\s\S]*?)(<\/script>)/g;
  let at = 0;
  for (const m of page.matchAll(pattern)) {
    parts.push(markup(page.slice(at, m.index)));
    if (m[1]) {
      parts.push(m[1] + css(m[2]) + m[3]);
    } else {
      const script = await minify(m[5], { ecma: 2020, compress: { passes: 2 }, mangle: true });
      parts.push(m[4] + script.code + m[6]);
    }
    at = m.index + m[0].length;
  }
  parts.push(markup(page.slice(at)));
  fs.writeFileSync(output + ".tmp", parts.join(""));
  fs.renameSync(output + ".tmp", output);
})().catch((error) => {
  console.error(`minify_page: ${process.argv[2]}: ${error.message}`);
  process.exit(1);
});
