#include <iostream>

#include "app/cli/commands.h"

namespace vardeko::cli {

int RunVerify(const Args&) {
  std::cerr << "vardeko-cli: verify is not built yet\n";
  return 2;
}

}  // namespace vardeko::cli
