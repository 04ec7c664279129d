#pragma once

#include <string_view>

namespace vardeko::hints {

// The rules a hint can name, easiest first: a hint uses the lowest level
// that decides a cell. The names are stable (scripts read them); so are
// the levels, which grade how hard a step is.
enum class Rule {
  CompleteIsland = 1,  // beside a complete island: water
  TwoIslands,          // beside two islands: water
  NoPool,              // would close a 2x2 pool: land
  TooBig,              // land would overfill an island: water
  Unreachable,         // no island can reach it: water
  IslandExit,          // an island or clueless land with one way to grow: land
  WaterExit,           // water with one way out: water
  IslandBottleneck,    // an island cannot reach its size without it: land
  WaterSplit,          // land would cut the water in two: water
  CutOff,              // water there could never join the rest: land
  WaterRoom,           // the water needs every open cell it can reach: water
  LandCount,           // the clues' total decides every open cell
  IslandCovers,        // every way to complete an island covers it: land
  IslandTouches,       // every way to complete an island touches it: water
  NoIslandFits,        // no way to complete any island covers it: water
  Trial,               // the other value breaks a rule after a chain of the rules above
  ShapeTrial,          // the same, the chain using the island shapes too
};

inline constexpr Rule kFirstRule = Rule::CompleteIsland;
inline constexpr Rule kLastPlainRule = Rule::NoIslandFits;  // the last level without a trial
inline constexpr Rule kLastRule = Rule::ShapeTrial;

inline constexpr int LevelOf(Rule rule) { return static_cast<int>(rule); }
inline constexpr int kLastPlainLevel = LevelOf(kLastPlainRule);
inline constexpr int kTopLevel = LevelOf(kLastRule);
inline constexpr bool IsTrial(Rule rule) { return LevelOf(rule) > kLastPlainLevel; }

// The stable name, e.g. "two-islands".
std::string_view RuleName(Rule rule);

}  // namespace vardeko::hints
