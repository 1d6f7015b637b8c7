// A console reporter that also remembers each benchmark's time per iteration, so that a program can
// print the ratio of two benchmarks measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps the console output and remembers the time per iteration of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations > 0) nsPerIteration_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  double Of(const std::string& name) const {
    auto it = nsPerIteration_.find(name);
    return it != nsPerIteration_.end() ? it->second : 0;
  }

 private:
  std::map<std::string, double> nsPerIteration_;
};

// Prints "<label>: <ratio>x", the time of `numerator` over that of `denominator`, when both ran.
inline void PrintRatio(const RatioReporter& reporter, const std::string& numerator, const std::string& denominator,
                       const char* label) {
  const double top = reporter.Of(numerator);
  const double bottom = reporter.Of(denominator);
  if (top > 0 && bottom > 0) std::printf("%s: %.1fx\n", label, top / bottom);
}
