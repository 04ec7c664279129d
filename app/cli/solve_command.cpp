#include <iostream>

#include "app/cli/commands.h"

namespace vardeko::cli {

int RunSolve(const Args&) {
  std::cerr << "vardeko-cli: solve is not built yet\n";
  return 2;
}

}  // namespace vardeko::cli
