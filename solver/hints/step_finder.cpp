#include "solver/hints/step_finder.h"

#include "solver/hints/ladder.h"

namespace vardeko::hints {

using namespace exact;

StepFinder::StepFinder(const ExactPuzzle& puzzle) : facts_(puzzle), trials_(puzzle) {}

Finding StepFinder::Find(const States& states, int max_level) {
  Finding finding;
  facts_.Reset(states);
  for (int level = LevelOf(kFirstRule); level <= max_level && level <= kTopLevel; ++level) {
    const Rule rule = static_cast<Rule>(level);
    if (IsTrial(rule)) {
      if (trials_.Find(states, rule, finding)) return finding;
      if (trials_.Cancelled()) return Finding{};
      continue;
    }
    if (FindAtLevel(facts_, rule, finding)) return finding;
  }
  return Finding{};
}

}  // namespace vardeko::hints
