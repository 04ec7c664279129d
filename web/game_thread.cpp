// The threaded module runs the game's calls on a thread of its own, in
// order, and leaves the worker's own thread idle. A thread started from
// any thread but that one is started by it, on request, so while a call
// blocked it the solver's helpers could not start theirs and waited.
// Answers go back to the page from the worker's thread (web/site/worker.js's
// vardekoAnswer, which also sends the state to the worker that draws the board).
#include <emscripten/emscripten.h>

#ifdef __EMSCRIPTEN_PTHREADS__
#include <emscripten/em_asm.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "web/vardeko_web.h"

namespace {

struct Call {
  int id = 0;
  std::string fn;
  int numbers[5] = {};
  std::string text;
};

// The answer of one call, or nullptr for the calls that have none.
const char* Run(const Call& call) {
  const int* n = call.numbers;
  const char* text = call.text.c_str();
  const std::string& fn = call.fn;
  if (fn == "vw_start") return vw_start(n[0], n[1]);
  if (fn == "vw_state") return vw_state();
  if (fn == "vw_open") return vw_open(text);
  if (fn == "vw_records_load") return vw_records_load(text);
  if (fn == "vw_leave") return vw_leave();
  if (fn == "vw_open_collection") return vw_open_collection(text);
  if (fn == "vw_puzzle_state") return vw_puzzle_state(text);
  if (fn == "vw_press") return vw_press(n[0], n[1], n[2], n[3], n[4]);
  if (fn == "vw_drag") return vw_drag(n[0], n[1]);
  if (fn == "vw_command") return vw_command(n[0]);
  if (fn == "vw_hint") return vw_hint();
  if (fn == "vw_check") return vw_check();
  if (fn == "vw_random") return vw_random(n[0], n[1], n[2], static_cast<unsigned>(n[3]), n[4]);
  if (fn == "vw_offered") return vw_offered(n[0], n[1]);
  if (fn == "vw_save") return vw_save(n[0]);
  if (fn == "vw_keep") return vw_keep();
  if (fn == "vw_continue") return vw_continue(text);
  if (fn == "vw_end_drag") vw_end_drag();
  else if (fn == "vw_set_present") vw_set_present(n[0]);
  else if (fn == "vw_solved_seen") vw_solved_seen();
  return nullptr;  // the worker passes no other name
}

class GameThread {
 public:
  void Post(Call call) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      calls_.push_back(std::move(call));
      if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    posted_.notify_one();
  }

 private:
  [[noreturn]] void Loop() {
    for (;;) {
      Call call;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        posted_.wait(lock, [this] { return !calls_.empty(); });
        call = std::move(calls_.front());
        calls_.pop_front();
      }
      const char* answer = Run(call);
      // The worker's thread frees the copy after handing it on.
      char* copy = answer ? strdup(answer) : nullptr;
      MAIN_THREAD_ASYNC_EM_ASM(
          {
            const text = $1 ? UTF8ToString($1) : null;
            if ($1) _free($1);
            self.vardekoAnswer($0, text === null ? null : JSON.parse(text));
          },
          call.id, copy);
    }
  }

  std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<Call> calls_;
  std::thread thread_;  // runs as long as the module
};

GameThread& TheGameThread() {
  static GameThread* thread = new GameThread;  // never joined: the worker ends with the page
  return *thread;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vw_post(int id, const char* fn, int n0, int n1, int n2, int n3, int n4,
                                             const char* text) {
  Call call;
  call.id = id;
  call.fn = fn;
  const int numbers[5] = {n0, n1, n2, n3, n4};
  std::memcpy(call.numbers, numbers, sizeof numbers);
  call.text = text ? text : "";
  TheGameThread().Post(std::move(call));
}
#endif
