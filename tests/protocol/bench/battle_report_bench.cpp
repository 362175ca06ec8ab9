// The record codec against the interface compiler's stock C++ on the same battle report of 500
// actions, read from and written to the same bytes in the same run.
#include <benchmark/benchmark.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "battle_report_types.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/runtime/record_codec.h"
#include "support/record_maker.h"

namespace {

using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::transport::TMemoryBuffer;
using vt::protocol::RecordCodec;

// One serialized battle report, built on first use and shared, is the input of all four
// benchmarks. Two decode it and two encode the record decoded from it, one of each pair with our
// codec and one with the stock Thrift classes. Building the report also checks that the two sides
// agree on its bytes, so no timing starts on a report they treat differently.
constexpr int kActions = 500;

// The span only points into the string, which must outlive it and stay unchanged while it is read.
std::span<const uint8_t> Bytes(const std::string& body) {
  return {reinterpret_cast<const uint8_t*>(body.data()), body.size()};
}

// Built once, in the static's initializer, and returned by reference for the rest of the run. Each
// benchmark calls it before its timed loop, so neither the building nor the check is measured.
const std::string& ReportBody() {
  static const std::string body = [] {
    vt::testing::RecordMaker maker(2024);
    maker.setChance = 1.0;
    maker.maxDepth = 3;
    auto report = vt::PtrCast<vt::messages::RpgFightResponse>(
        maker.Make(vt::messages::RpgFightResponse::StaticDescriptor()));
    auto actions = vt::List<vt::Ptr<vt::messages::FightActionResponse>>::Make();
    for (int i = 0; i < kActions; ++i) {
      actions.Add(vt::PtrCast<vt::messages::FightActionResponse>(
          maker.Make(vt::messages::FightActionResponse::StaticDescriptor())));
    }
    // Replaces whatever list the maker put in the report, so the count is exactly kActions.
    report->SetFightActionList(actions);
    std::string bytes = RecordCodec::Serialize(*report);
    // Both sides must read and write the same bytes, or the figures compare different work.
    auto input = std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(bytes.data()),
                                                 static_cast<uint32_t>(bytes.size()),
                                                 TMemoryBuffer::OBSERVE);
    TBinaryProtocol reader(input);
    com::dromel::messages::RpgFightResponse stock;
    stock.read(&reader);
    auto output = std::make_shared<TMemoryBuffer>(256);
    TBinaryProtocol writer(output);
    stock.write(&writer);
    // The stock maps are sorted by key where ours keep their order, so the bytes may differ in
    // entry order only: the same size, and read back by us they write again unchanged.
    std::string stockBytes = output->getBufferAsString();
    vt::messages::RpgFightResponse again;
    RecordCodec::Deserialize(Bytes(stockBytes), again);
    // The second serialization is compared with the stock bytes, not with ours, because entry
    // order may differ between those two. A mismatch aborts before any figure is printed.
    if (stockBytes.size() != bytes.size() || RecordCodec::Serialize(again) != stockBytes) {
      std::fprintf(stderr, "the stock code writes other bytes than it read\n");
      std::abort();
    }
    // Goes to stderr, which keeps it out of the results the benchmark library prints to stdout.
    std::fprintf(stderr, "battle report of %d actions: %zu bytes\n", kActions, bytes.size());
    return bytes;
  }();
  return body;
}

void DecodeOurs(benchmark::State& state) {
  const std::string& body = ReportBody();
  // The record is made and destroyed inside the loop, so both decoders are timed with their
  // allocations and never reuse a filled record.
  for (auto _ : state) {
    vt::messages::RpgFightResponse report;
    RecordCodec::Deserialize(Bytes(body), report);
    benchmark::DoNotOptimize(report);
  }
  // Iterations times body size gives the bytes per second shown beside the time; 10 passes over
  // 1,000 bytes count as 10,000.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void DecodeStock(benchmark::State& state) {
  const std::string& body = ReportBody();
  for (auto _ : state) {
    // A memory buffer is used up by reading, so each pass needs a new one. OBSERVE makes it read
    // the shared body in place without copying or owning it, and the const_cast only satisfies the
    // constructor's pointer type, since nothing is written here.
    auto buffer =
        std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(body.data())),
                                        static_cast<uint32_t>(body.size()), TMemoryBuffer::OBSERVE);
    TBinaryProtocol protocol(buffer);
    com::dromel::messages::RpgFightResponse report;
    report.read(&protocol);
    benchmark::DoNotOptimize(report);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}

void EncodeOurs(benchmark::State& state) {
  vt::messages::RpgFightResponse report;
  // Decoded once ahead of the loop, so only serialization is timed.
  RecordCodec::Deserialize(Bytes(ReportBody()), report);
  for (auto _ : state) {
    std::string body = RecordCodec::Serialize(report);
    benchmark::DoNotOptimize(body);
  }
}

void EncodeStock(benchmark::State& state) {
  const std::string& source = ReportBody();
  auto input =
      std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t*>(const_cast<char*>(source.data())),
                                      static_cast<uint32_t>(source.size()), TMemoryBuffer::OBSERVE);
  TBinaryProtocol reader(input);
  com::dromel::messages::RpgFightResponse report;
  report.read(&reader);
  for (auto _ : state) {
    // Starts at 256 bytes and grows as the report is written, so that growth is part of the stock
    // figure, as is the copy into a string that gives both sides the same kind of result.
    auto buffer = std::make_shared<TMemoryBuffer>(256);
    TBinaryProtocol protocol(buffer);
    report.write(&protocol);
    std::string body = buffer->getBufferAsString();
    benchmark::DoNotOptimize(body);
  }
}

// Each benchmark runs 12 times for at least 0.1 s, about 1.2 s of measuring in all, and the shared
// name prefix lets one filter select a pair.
BENCHMARK(DecodeOurs)->Name("decode_vs_stock/ours")->Repetitions(12)->MinTime(0.1);
BENCHMARK(DecodeStock)->Name("decode_vs_stock/stock")->Repetitions(12)->MinTime(0.1);
BENCHMARK(EncodeOurs)->Name("encode_vs_stock/ours")->Repetitions(12)->MinTime(0.1);
BENCHMARK(EncodeStock)->Name("encode_vs_stock/stock")->Repetitions(12)->MinTime(0.1);

}  // namespace
