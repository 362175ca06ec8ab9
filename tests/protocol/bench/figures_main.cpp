// The main of the record benchmarks. Prints one "name value" line per figure: the best time of a
// benchmark in nanoseconds, or, for a pair named "figure/ours" and "figure/stock", the ratio of
// the first time to the second, measured in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class FigureReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      std::string name = run.run_name.function_name;
      double time = run.GetAdjustedRealTime();
      auto [entry, added] = best_.try_emplace(name, time);
      if (!added) entry->second = std::min(entry->second, time);
    }
  }
  void Print() const {
    for (const auto& [name, time] : best_) {
      std::size_t slash = name.rfind('/');
      std::string figure = slash == std::string::npos ? name : name.substr(0, slash);
      std::string side = slash == std::string::npos ? "" : name.substr(slash + 1);
      if (side == "stock") continue;
      if (side == "ours" && best_.contains(figure + "/stock")) {
        std::printf("%s %.3f\n", figure.c_str(), time / best_.at(figure + "/stock"));
      } else {
        std::printf("%s %.1f\n", name.c_str(), time);
      }
    }
  }

 private:
  std::map<std::string, double> best_;  // by name, so figures print in a fixed order
};

}  // namespace

int main(int argc, char** argv) {
  // Repetitions of the two sides of a pair run in random turns, so that a busy machine slows both
  // alike; the best repetition of each side counts.
  std::vector<char*> args(argv, argv + argc);
  std::string interleave = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave.data());
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.Print();
  benchmark::Shutdown();
  return 0;
}
