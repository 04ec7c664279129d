// Runs the game's WebAssembly module off the page's thread, so the page
// never blocks; each message names a C function and its arguments, and
// the answer is the state it returns.
// A cross-origin isolated page may share memory with workers, so it gets
// the threaded module (the solver and generator use the cores); any other
// page the one-thread module. Only one of them is downloaded.
"use strict";
const threaded = self.crossOriginIsolated === true && typeof SharedArrayBuffer === "function";
const script = threaded ? "vardeko-threads.js" : "vardeko.js";
importScripts(script);

// The threads' workers load the same script, which a worker cannot tell
// them by itself.
const ready = createVardeko(threaded ? { mainScriptUrlOrBlob: script } : {});
const signatures = {
  vw_start: ["number", "number"], vw_state: [], vw_open: ["string"],
  vw_press: ["number", "number", "number", "number", "number"], vw_drag: ["number", "number"],
  vw_end_drag: [], vw_command: ["number"], vw_hint: [], vw_check: [], vw_random: ["number", "number", "number", "number", "number"], vw_offered: ["number", "number"],
  vw_save: ["number"], vw_records_load: ["string"], vw_leave: [], vw_open_collection: ["string"], vw_puzzle_state: ["string"], vw_keep: [], vw_continue: ["string"], vw_set_present: ["number"], vw_solved_seen: [],
};
const noAnswer = new Set(["vw_end_drag", "vw_set_present", "vw_solved_seen"]);

// With shared memory the page is handed the module's memory and where the
// cancel flag and the random puzzle's tries are in it: it shows the tries
// and cancels long work while this worker is busy with it.
ready.then((module) => {
  const signals = threaded ? JSON.parse(module.ccall("vw_signals", "string", [], [])) : null;
  self.postMessage({ module: { threaded, memory: threaded ? module.HEAPU8.buffer : null, signals } });
}, (error) => self.postMessage({ module: { error: String(error) } }));

// The states of the calls the page shows (their messages carry draw) go
// also straight to the worker that draws the board, where there is one.
let drawer = null;
const drawIds = new Set();

// Every answer goes to the page from here, the threaded module's too.
function answer(id, state) {
  const drawn = drawIds.delete(id) && Boolean(state) && drawer !== null;
  if (drawn) drawer.postMessage({ state });
  self.postMessage({ id, state, drawn });
}
self.vardekoAnswer = answer;

// The threaded module runs the calls on its game thread, which answers with
// a message of its own (web/game_thread.cpp); this thread stays idle so
// that the solver's threads can be started.
function post(module, id, fn, args) {
  const numbers = [0, 0, 0, 0, 0];
  let text = "", n = 0;
  signatures[fn].forEach((type, i) => { if (type === "string") text = args[i]; else numbers[n++] = args[i]; });
  module.ccall("vw_post", null, ["number", "string", "number", "number", "number", "number", "number", "string"],
    [id, fn, ...numbers, text]);
}

self.onmessage = async (event) => {
  if (event.data.drawerPort) { drawer = event.data.drawerPort; return; }
  const { id, fn, args, draw } = event.data;
  if (draw) drawIds.add(id);
  const module = await ready;
  try {
    if (!(fn in signatures)) throw new Error("unknown call " + fn);
    if (threaded) { post(module, id, fn, args); return; }
    const result = module.ccall(fn, noAnswer.has(fn) ? null : "string", signatures[fn], args);
    answer(id, result ? JSON.parse(result) : null);
  } catch (error) {
    drawIds.delete(id);
    self.postMessage({ id, error: String(error) });
  }
};
