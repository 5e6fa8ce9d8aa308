// The wait-for-Enter flag and the Enter wait.
#include "app/enter_wait.h"

#include "dvl/io/console.h"

#include <iostream>

namespace scanfill {

dvl::DATA &waitForEnterFlag() {
  // Built on first use, so no caller can meet it unbuilt; it lives until exit.
  static dvl::DATA flag;
  return flag;
}

void waitForEnterIfFlagged() {
  dvl::DATA &flag = waitForEnterFlag();
  // The flag is assigned a boolean; read as a number it is 1 or 0, and an
  // empty (never assigned) flag reads as 0.
  if (flag.asReal() == 0)
    return;
  std::cout << "\"Enter\" to continue." << std::flush;
  // The line's content does not matter; the flag value takes it because the
  // flag is not looked at again. At end of input the read returns at once.
  std::cin >> flag;
}

} // namespace scanfill
