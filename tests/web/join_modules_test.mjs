// The build's joining of the page's modules into one script: the joined
// script runs as the modules did (each after what it imports, a reassigned
// export seen by its importers, a comment line, a blank line and indentation
// gone, a string that looks like a comment kept), and every module set that would run differently joined is
// refused, naming the module and the name.
//
//   node --test join_modules_test.mjs
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { runInNewContext } from "node:vm";
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { JoinModules, ReadModule } from "../../tools/web/join_modules.mjs";

const tool = fileURLToPath(new URL("../../tools/web/join_modules.mjs", import.meta.url));
const join_ = (entry, files) => JoinModules(entry, Object.entries(files).map(([name, text]) => ReadModule(name, text)));
// Runs a joined script and gives what it logged, in order.
function run(script) {
  const logged = [];
  runInNewContext(`"use strict";\n${script}`, { log: (line) => logged.push(line) });
  return logged;
}

describe("a joined script runs as its modules did", () => {
  test("each module after those it imports, each once, a reassigned export seen where it is imported", () => {
    const script = join_("main.js", {
      "main.js": 'import { setWord, word } from "./words.js";\nimport "./side.js";\nlog(word);\nsetWord("two");\nlog(word);\n',
      "side.js": '// a comment for its reader\nimport { word } from "./words.js";\nlog(`side sees ${word}`);\n',
      "words.js": 'export let word = "one";\nexport function setWord(next) {\n\n  word = next;\n}\nconst url = "//not a comment";\nlog(`${url}`);\n',
    });
    assert.deepEqual(run(script), ["//not a comment", "side sees one", "one", "two"]);
    assert.doesNotMatch(script, /\bimport\b|\bexport\b|a comment for its reader/);
    assert.doesNotMatch(script, /^\s/m, "no indented or blank line");
  });
  test("the command writes the entry's script from module paths", () => {
    const folder = mkdtempSync(join(tmpdir(), "resistor-join-test-"));
    try {
      writeFileSync(join(folder, "main.js"), 'import { bits } from "./bits.js";\nlog(bits.shift);\n');
      writeFileSync(join(folder, "bits.js"), "export const bits = { shift: 1 };\n");
      const output = join(folder, "page.js");
      const done = spawnSync(process.execPath, [tool, output, join(folder, "main.js"), join(folder, "bits.js")], { encoding: "utf8" });
      assert.equal(done.status, 0, done.stderr);
      assert.deepEqual(run(readFileSync(output, "utf8")), [1]);
      const refused = spawnSync(process.execPath, [tool, output, join(folder, "main.js")], { encoding: "utf8" });
      assert.equal(refused.status, 1);
      assert.match(refused.stderr, /^join_modules: main\.js: imports bits\.js, which is not among the page's modules/);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("what would run differently joined is refused", () => {
  const cases = [
    ["two modules declaring one top-level name",
     { "main.js": 'import "./a.js";\nconst canvas = 1;\n', "a.js": "function canvas() {}\n" },
     /main\.js and a\.js both declare canvas/],
    ["a name its module does not export",
     { "main.js": 'import { shown } from "./a.js";\n', "a.js": "const shown = 1;\n" },
     /main\.js: imports shown from a\.js, which does not export it/],
    ["a module not given", { "main.js": 'import "./gone.js";\n' }, /main\.js: imports gone\.js, which is not among/],
    ["an import cycle",
     { "main.js": 'import "./a.js";\n', "a.js": 'import "./b.js";\n', "b.js": 'import "./a.js";\n' },
     /b\.js: imports a\.js, which imports b\.js back: a cycle/],
    ["a module the entry never imports", { "main.js": "log(1);\n", "stray.js": "log(2);\n" }, /main\.js never imports stray\.js/],
    ["a default export", { "main.js": "export default 1;\n" }, /main\.js: cannot join "export default 1;"/],
    ["an export list", { "main.js": "const a = 1;\nexport { a };\n" }, /main\.js: cannot join "export \{ a \};"/],
    ["an import from elsewhere", { "main.js": 'import { a } from "https://example.org/a.js";\n' }, /main\.js: cannot join "import/],
    ["an import renamed", { "main.js": 'import { a as b } from "./a.js";\n', "a.js": "export const a = 1;\n" },
     /main\.js: cannot join the import "a as b"/],
    ["a top-level destructuring", { "main.js": "const { a, b } = { a: 1, b: 2 };\n" }, /main\.js: cannot join a top-level destructuring/],
    ["a template text over lines", { "main.js": "// a `quoted` word\nconst text = `one\n  two`;\n" },
     /main\.js: line 2: cannot join a template text over lines/],
  ];
  for (const [name, files, why] of cases) {
    test(name, () => assert.throws(() => join_("main.js", files), why));
  }
});
