// The page's script, its parts by job: where things go (layout), the
// program's side (bridge), the keyboard and the pointer (input), the
// on-screen keys (keys) and new builds (updates). Loaded only over HTTP: a
// page opened as a file loads no module, and its inline script says so.
import { startProgram } from "./bridge.js";
import "./input.js";
import "./keys.js";
import { layoutPage } from "./layout.js";
import { registerWorker } from "./updates.js";

layoutPage();
startProgram();
registerWorker();
