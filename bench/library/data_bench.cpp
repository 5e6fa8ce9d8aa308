// DATA with a million numeric keys against std::map: inserting the keys in
// random order (at(k).commit()), looking every key up (at(k).get()), and
// finding children by position (findAt, and moveBy from the previous
// position) against std::next over the map. The map holds the same kind of
// payload, a dvl::Value, next to a plain std::map<double, int>.
#include "dvl/containers/data.h"
#include "ratio_report.h"
#include "sample_data.h"
#include "suites.h"

#include <iterator>
#include <map>
#include <memory>
#include <type_traits>

namespace bench {
namespace {

constexpr size_t KeyCount = 1000000;
// std::next walks the map one node at a time, so a position lookup costs
// half a million steps on average: a few suffice.
constexpr size_t PositionCount = 16;

const std::vector<double> &insertionOrder() {
  static const std::vector<double> keys = shuffledKeys(KeyCount);
  return keys;
}

const std::vector<double> &lookupOrder() {
  static const std::vector<double> keys = shuffledKeys(KeyCount);
  return keys;
}

const std::vector<int> &positions() {
  static const std::vector<int> p = randomPositions(PositionCount, static_cast<int>(KeyCount));
  return p;
}

// The filled containers of the lookups, built on first use (a benchmark
// function runs several times while its iteration count is settled).
dvl::DATA &filledData() {
  static const std::unique_ptr<dvl::DATA> root = [] {
    auto d = std::make_unique<dvl::DATA>();
    for (double k : insertionOrder()) {
      dvl::Blob key(k);
      d->at(key).commit();
    }
    return d;
  }();
  return *root;
}

template <typename Map> Map &filledMap() {
  static const std::unique_ptr<Map> map = [] {
    auto m = std::make_unique<Map>();
    for (double k : insertionOrder())
      (*m)[k];
    return m;
  }();
  return *map;
}

// Builds the container anew in every iteration; taking it down is not timed.
template <typename Container, typename Insert> auto insertion(Insert insert) {
  return [insert](benchmark::State &state) {
    size_t count = 0;
    for (auto _ : state) {
      auto c = std::make_unique<Container>();
      for (double k : insertionOrder())
        insert(*c, k);
      state.PauseTiming();
      count = c->size();
      c.reset();
      state.ResumeTiming();
    }
    if (count != KeyCount)
      state.SkipWithError("wrong number of keys");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * KeyCount));
  };
}

// std::map's size() under the name DATA uses.
struct CountedData : dvl::DATA {
  size_t size() { return static_cast<size_t>(count()); }
};

void addInsertion() {
  const std::string group = "DATA insert 1M numeric keys";
  addContender(group, Library, insertion<CountedData>([](CountedData &d, double k) {
                 dvl::Blob key(k);
                 d.at(key).commit();
               }));
  addContender(group, "std::map<double, Value>",
               insertion<std::map<double, dvl::Value>>(
                   [](std::map<double, dvl::Value> &m, double k) { m[k]; }));
  addContender(group, "std::map<double, int>",
               insertion<std::map<double, int>>([](std::map<double, int> &m, double k) { m[k]; }));
  setGoal(group, "std::map<double, Value>", 1 / 1.5);
}

void addKeyLookup() {
  const std::string group = "DATA key lookup in 1M";
  addContender(group, Library, [](benchmark::State &state) {
    dvl::DATA *root = &filledData();
    size_t found = 0;
    for (auto _ : state) {
      found = 0;
      for (double k : lookupOrder()) {
        dvl::Blob key(k);
        found += root->at(key).get().isWritable();
      }
    }
    if (found != KeyCount)
      state.SkipWithError("a key was not found");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * KeyCount));
  });
  auto mapLookup = [](auto *type) {
    return [](benchmark::State &state) {
      auto *map = &filledMap<std::remove_pointer_t<decltype(type)>>();
      size_t found = 0;
      for (auto _ : state) {
        found = 0;
        for (double k : lookupOrder())
          found += map->find(k) != map->end();
      }
      if (found != KeyCount)
        state.SkipWithError("a key was not found");
      state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * KeyCount));
    };
  };
  addContender(group, "std::map<double, Value>",
               mapLookup(static_cast<std::map<double, dvl::Value> *>(nullptr)));
  addContender(group, "std::map<double, int>",
               mapLookup(static_cast<std::map<double, int> *>(nullptr)));
  setGoal(group, "std::map<double, Value>", 1 / 1.5);
}

void addPositionLookup() {
  const std::string group = "DATA position lookup in 1M (findAt)";
  addContender(group, Library, [](benchmark::State &state) {
    dvl::DATA *root = &filledData();
    double sum = 0;
    for (auto _ : state) {
      sum = 0;
      dvl::Access access;
      for (int p : positions())
        sum += root->findAt(access, p)->key.realAt(0);
      benchmark::DoNotOptimize(sum);
    }
    if (sum <= 0)
      state.SkipWithError("no child found");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * PositionCount));
  });
  addContender(group, "std::map + std::next from begin", [](benchmark::State &state) {
    auto *map = &filledMap<std::map<double, int>>();
    double sum = 0;
    for (auto _ : state) {
      sum = 0;
      for (int p : positions())
        sum += std::next(map->begin(), p)->first;
      benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * PositionCount));
  });
}

// The same positions reached by relative steps from the previous one.
void addRelativeMoves() {
  const std::string group = "DATA relative moves in 1M (moveBy)";
  addContender(group, Library, [](benchmark::State &state) {
    dvl::DATA *root = &filledData();
    double sum = 0;
    for (auto _ : state) {
      sum = 0;
      root->first();
      int at = 0;
      for (int p : positions()) {
        root->moveBy(p - at);
        sum += dvl::current(*root).key.realAt(0);
        at = p;
      }
      benchmark::DoNotOptimize(sum);
    }
    if (sum <= 0)
      state.SkipWithError("no child found");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * PositionCount));
  });
  addContender(group, "std::map + std::next from previous", [](benchmark::State &state) {
    auto *map = &filledMap<std::map<double, int>>();
    double sum = 0;
    for (auto _ : state) {
      sum = 0;
      auto it = map->begin();
      int at = 0;
      for (int p : positions()) {
        it = std::next(it, p - at);
        sum += it->first;
        at = p;
      }
      benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * PositionCount));
  });
}

} // namespace

void registerData() {
  addInsertion();
  addKeyLookup();
  addPositionLookup();
  addRelativeMoves();
}

} // namespace bench
