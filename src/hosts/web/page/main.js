// The page's script, its parts by job: where things go (layout), the
// program's side (bridge), the keyboard and the pointer (input), the
// on-screen PC keys (keys), the controls for fingers and screen readers
// (controls), the reading and the checks (reading), a value to bands
// (value), the bands kept over a reload (restore), the switches (settings),
// the page's texts in its language (texts) and new builds (updates). Loaded
// only over HTTP: a page opened as a file loads no module, and its inline
// script says so.
import { startProgram } from "./bridge.js";
import "./input.js";
import "./keys.js";
import "./controls.js";
import "./reading.js";
import "./value.js";
import "./restore.js";
import "./settings.js";
import { layoutPage } from "./layout.js";
import { registerWorker } from "./updates.js";

layoutPage();
startProgram();
registerWorker();
