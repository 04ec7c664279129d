// The C interface the page's worker calls (web/vardeko_web.cpp); each call
// answers with the game's state as JSON, which stays valid until the next.
#pragma once

extern "C" {
const char* vw_start(int rows, int cols);
const char* vw_state();
const char* vw_signals();
const char* vw_open(const char* text);
const char* vw_records_load(const char* text);
const char* vw_leave();
const char* vw_open_collection(const char* text);
const char* vw_puzzle_state(const char* text);
const char* vw_press(int button, int shift, int ctrl, int row, int col);
const char* vw_drag(int row, int col);
void vw_end_drag();
const char* vw_command(int which);
const char* vw_hint();
const char* vw_check();
const char* vw_random(int rows, int cols, int difficulty, unsigned seed, int symmetric);
const char* vw_offered(int rows, int cols);
const char* vw_save(int with_progress);
const char* vw_keep();
const char* vw_continue(const char* text);
void vw_set_present(int present);
void vw_solved_seen();
}
