#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

// Times each frame of a benchmark by hand and reports the median frame time
// in milliseconds beside Google Benchmark's mean, since a frame now and then
// is slowed by the rest of the machine.
class FrameTimer {
 public:
  explicit FrameTimer(benchmark::State& state) : m_state(state) {}
  ~FrameTimer() {
    if (m_times.empty()) {
      return;
    }
    std::sort(m_times.begin(), m_times.end());
    m_state.counters["median_ms"] = m_times[m_times.size() / 2] * 1000.0;
    m_state.counters["p90_ms"] = m_times[m_times.size() * 9 / 10] * 1000.0;
  }
  FrameTimer(const FrameTimer&) = delete;
  FrameTimer& operator=(const FrameTimer&) = delete;

  void Start() { m_start = std::chrono::steady_clock::now(); }
  void Stop() {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    m_state.SetIterationTime(seconds);
    m_times.push_back(seconds);
  }

 private:
  benchmark::State& m_state;
  std::chrono::steady_clock::time_point m_start;
  std::vector<double> m_times;
};
