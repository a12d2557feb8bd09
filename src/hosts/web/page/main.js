// The page's script, its parts by job: where things go (layout), the
// program's side (bridge), the keyboard and the pointer (input), the
// on-screen PC keys (keys), the controls for fingers and screen readers
// (controls), the reading and the checks (reading), a value to bands
// (value), the bands kept over a reload (restore), the switches (settings),
// the page's texts in its language (texts) and new builds (updates). Loaded
// only over HTTP: a page opened as a file loads no module, and its inline
// script says so.
import { firstFrameShown, startProgram } from "./bridge.js";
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
// The worker takes the page's files for its cache from the browser's own
// copies, so it starts once the page has them: at the program's first frame,
// for which the scripts and the .wasm came. Started sooner, on a busy
// machine it fetched a file before the page did, and the page's own request
// then had to ask the server again (a 304 more on a first visit), besides
// taking the network from the first frame.
firstFrameShown.then(registerWorker);
