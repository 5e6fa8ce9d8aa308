/*
 * Passes the command line to runScanfill, whose result becomes the exit status.
 */
#include "app/entry.h"

int main(int argc, char **argv) {
  return scanfill::runScanfill(argc, argv);
}
