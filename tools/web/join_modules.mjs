// Joins the page's ES modules into the one script the page loads, at build
// time: one answer on the wire in place of one a module, each with its own
// headers, and one body that compresses better than its parts.
//
//   node join_modules.mjs OUTPUT ENTRY MODULE...
//
// ENTRY and each MODULE are paths; a module imports another by its file
// name ("./texts.js"), which names one of the given paths. The output is
// every module the entry reaches, each after the modules it imports, with
// its imports and the word export taken out, its whole-line comments, blank
// lines and indentation dropped (the page downloads it on every first
// visit; the sources keep them for their readers): it is still loaded as a module, so it runs strict and deferred,
// but all modules now share one scope. So the tool refuses, naming the
// module and the name, what would run differently joined: two modules
// declaring the same top-level name, a name imported that its module does
// not export, an import cycle, an import or export of a form it does not
// rewrite, a module given that the entry never reaches, and a template
// text that runs over lines, whose lines' indentation is its own.
import { readFileSync, writeFileSync } from "node:fs";
import { basename } from "node:path";
import { pathToFileURL } from "node:url";

const importNames = /^import\s*\{([^}]*)\}\s*from\s*"\.\/([\w.-]+\.js)";?[ \t]*\n?/gm;
const importBare = /^import\s*"\.\/([\w.-]+\.js)";?[ \t]*\n?/gm;
const declaration = /^(export\s+)?(?:async\s+)?(?:function\*?|class|const|let|var)\s+([A-Za-z_$][\w$]*)/gm;
const destructuring = /^(export\s+)?(?:const|let|var)\s*[{[]/m;

// One module's text, what it imports (file → names), what it declares at
// the top level and what of that it exports.
export function ReadModule(name, text) {
  const imports = new Map();
  const uses = (file) => imports.get(file) ?? (imports.set(file, []), imports.get(file));
  let body = text.replace(importNames, (_, names, file) => {
    uses(file).push(...names.split(",").map((part) => part.trim()).filter(Boolean));
    return "";
  });
  body = body.replace(importBare, (_, file) => { uses(file); return ""; });
  const fail = (why) => { throw new Error(`${name}: ${why}`); };
  const left = /^(import\b.*|export\s+(default|\{|\*).*)$/m.exec(body);
  if (left) fail(`cannot join "${left[0].trim()}": import another module by name as import { a } from "./b.js", and export declarations`);
  if (destructuring.test(body)) fail("cannot join a top-level destructuring declaration: declare each name on its own");
  const overLines = text.split("\n").findIndex((line) => !/^\s*\/\//.test(line) && (line.match(/`/g) ?? []).length % 2 === 1);
  if (overLines >= 0) fail(`line ${overLines + 1}: cannot join a template text over lines, whose indentation would go`);
  for (const names of imports.values()) {
    const renamed = names.find((imported) => !/^[A-Za-z_$][\w$]*$/.test(imported));
    if (renamed) fail(`cannot join the import "${renamed}": import a name as it is exported`);
  }
  const declared = [], exported = [];
  for (const match of body.matchAll(declaration)) {
    declared.push(match[2]);
    if (match[1]) exported.push(match[2]);
  }
  body = body.replace(/^export\s+/gm, "").replace(/(^|\n)[ \t]*\/\/[^\n]*/g, "").replace(/\n[ \t]*(?=\n)/g, "")
    .replace(/^[ \t]+/gm, "");
  return { name, body, imports, declared, exported };
}

// The modules' bodies joined, each after those it imports.
export function JoinModules(entry, modules) {
  const byName = new Map(modules.map((module) => [module.name, module]));
  const ordered = [], state = new Map();  // name → "visiting" | "done"
  const visit = (name, from) => {
    const module = byName.get(name);
    if (!module) throw new Error(`${from}: imports ${name}, which is not among the page's modules`);
    if (state.get(name) === "done") return;
    if (state.get(name) === "visiting") throw new Error(`${from}: imports ${name}, which imports ${from} back: a cycle`);
    state.set(name, "visiting");
    for (const [file, names] of module.imports) {
      visit(file, name);
      const missing = names.filter((imported) => !byName.get(file).exported.includes(imported));
      if (missing.length) throw new Error(`${name}: imports ${missing.join(", ")} from ${file}, which does not export it`);
    }
    state.set(name, "done");
    ordered.push(module);
  };
  visit(entry, entry);
  const unreached = modules.filter((module) => !state.has(module.name)).map((module) => module.name);
  if (unreached.length) throw new Error(`${entry} never imports ${unreached.join(", ")}`);
  const owner = new Map();
  for (const module of ordered) {
    for (const name of module.declared) {
      if (owner.has(name)) throw new Error(`${module.name} and ${owner.get(name)} both declare ${name}: joined, they share one scope`);
      owner.set(name, module.name);
    }
  }
  return ordered.map((module) => module.body.trim()).join("\n");
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [output, entry, ...paths] = process.argv.slice(2);
  if (!output || !entry) {
    console.error("usage: node join_modules.mjs OUTPUT ENTRY MODULE...");
    process.exit(2);
  }
  try {
    const modules = [entry, ...paths.filter((path) => basename(path) !== basename(entry))]
      .map((path) => ReadModule(basename(path), readFileSync(path, "utf8")));
    writeFileSync(output, `${JoinModules(basename(entry), modules)}\n`);
  } catch (error) {
    console.error(`join_modules: ${error.message}`);
    process.exit(1);
  }
}
