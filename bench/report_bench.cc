// The account activity, the vendor activity and the 1099 on the big company (bench/
// big_company.h: 1,000,000 checks over the year, 100,000 names): what the program computes
// before its first screen (the report's figures and the lines of the browse list), and the
// whole report as CSV.
//
//   build-bench/bench/quorvel_bench --benchmark_filter=Report
//
// docs/PERFORMANCE.md has the figures.

#include <benchmark/benchmark.h>

#include "big_company.h"
#include "reports/shared/activity.h"
#include "reports/shared/form_1099.h"

namespace qrv {
namespace {

constexpr std::int64_t kChecking = 1000000;

void ReportRegisterFirstScreen(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  std::size_t lines = 0;
  for (auto _ : state) {
    const Register reg = accountRegister(c.env, {kChecking, 1, 12});
    lines = registerLines(reg).size();
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ReportRegisterFirstScreen)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportRegisterCsv(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = registerCsv(accountRegister(c.env, {kChecking, 1, 12})).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReportRegisterCsv)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportVendorsFirstScreen(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  std::size_t lines = 0;
  for (auto _ : state) lines = vendorLines(vendorActivity(c.env, {0, 'V', 1, 12})).size();
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(ReportVendorsFirstScreen)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportVendorsCsv(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = vendorCsv(vendorActivity(c.env, {0, 'V', 1, 12})).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ReportVendorsCsv)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void ReportVendorOneName(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  for (auto _ : state)
    benchmark::DoNotOptimize(vendorLines(vendorActivity(c.env, {4711, ' ', 1, 12})));
}
BENCHMARK(ReportVendorOneName)->UseRealTime()->Unit(benchmark::kMillisecond);

void Report1099(benchmark::State& state) {
  BenchCompany& c = bigCompany();
  std::size_t bytes = 0;
  for (auto _ : state) bytes = csv1099(list1099(c.env, {2026, true, 30000}), false).size();
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Report1099)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qrv
