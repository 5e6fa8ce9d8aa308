// The benchmark suites of dvl_library_bench, registered in this order.
#ifndef DVL_BENCH_SUITES_H
#define DVL_BENCH_SUITES_H

namespace bench {

void registerFormatReal();
void registerParseReals();
void registerFindNext();
void registerData();

} // namespace bench

#endif
