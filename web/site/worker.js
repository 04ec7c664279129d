// Runs the game's WebAssembly module off the page's thread, so the page
// never blocks; each message names a C function and its arguments, and
// the answer is the state it returns.
"use strict";
importScripts("vardeko.js");

const ready = createVardeko();
const signatures = {
  vw_start: ["number", "number"], vw_state: [], vw_open: ["string"],
  vw_press: ["number", "number", "number", "number", "number"], vw_drag: ["number", "number"],
  vw_end_drag: [], vw_command: ["number"], vw_hint: [], vw_check: [], vw_random: ["number", "number", "number", "number"],
  vw_save: ["number"], vw_records_load: ["string"], vw_leave: [], vw_open_collection: ["string"], vw_puzzle_state: ["string"], vw_keep: [], vw_continue: ["string"], vw_set_present: ["number"], vw_solved_seen: [],
};
const noAnswer = new Set(["vw_end_drag", "vw_set_present", "vw_solved_seen"]);

self.onmessage = async (event) => {
  const { id, fn, args } = event.data;
  const module = await ready;
  try {
    if (!(fn in signatures)) throw new Error("unknown call " + fn);
    const result = module.ccall(fn, noAnswer.has(fn) ? null : "string", signatures[fn], args);
    self.postMessage({ id, state: result ? JSON.parse(result) : null });
  } catch (error) {
    self.postMessage({ id, error: String(error) });
  }
};
