// Ticking 2,000 live particles of five parameters each (position, opacity, colour, colour
// strength, frame), against evaluating the same five functions directly, side by side: the
// ratio is what the morphs and particles add to the bare value math. Allocations are counted
// through the global operator new; in steady state a tick must make none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/fx/particle_effect.h"

namespace {

std::atomic<uint64_t> allocations{0};

}  // namespace

// Kept out of line: inlined next to the compiler's own idea of operator new, g++ takes the free
// below for a mismatched one.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

constexpr int kParticles = 2000;
constexpr uint32_t kTick = 16;

// Init throws every particle along the path, 2 ms apart; nothing is thrown or dies later.
constexpr const char* kEffect = R"(<ParticleEffect Name="Bench">
  <Functions>
    <Function Name="Path" Dim="2" Type="piecewise"><Script>Set Bezier; Set Timing 1;
      Path (0,0) (200,100) (400,0) (600,100) (800,0); Ending Loop;</Script></Function>
    <Function Name="Fade" Dim="1" Type="piecewise"><Script>Set Linear; Set Timing 2;
      Path (1) (0) (1); Ending Loop;</Script></Function>
    <Function Name="Hue" Dim="3" Type="periodic"><XParam>0.5*sin(2*t)+0.5</XParam>
      <YParam>0.5*cos(3*t)+0.5</YParam><ZParam>0.5*sin(t+1)*sin(5*t)+0.5</ZParam></Function>
    <Function Name="Strength" Dim="1" Type="constant"><Value>0.7</Value></Function>
    <Function Name="Frames" Dim="1" Type="parabolic"><StartVelocity>12</StartVelocity></Function>
  </Functions>
  <Morphs>
    <Morph Name="Move" Dim="2"><Functions><Function Name="Path"/></Functions></Morph>
    <Morph Name="Alpha" Dim="1"><Functions><Function Name="Fade"/></Functions></Morph>
    <Morph Name="Colour" Dim="3"><Functions><Function Name="Hue"/></Functions></Morph>
    <Morph Name="Tint" Dim="1"><Functions><Function Name="Strength"/></Functions></Morph>
    <Morph Name="Frame" Dim="1"><Functions><Function Name="Frames"/></Functions></Morph>
  </Morphs>
  <Particles><Particle Name="Spark">
    <Parameter Name="Position" Dim="2" Morph="Move"/>
    <Parameter Name="Opacity" Dim="1" Morph="Alpha"/>
    <Parameter Name="Colour" Dim="3" Morph="Colour"/>
    <Parameter Name="ColourStrength" Dim="1" Morph="Tint"/>
    <Parameter Name="Frame" Dim="1" Morph="Frame"/>
  </Particle></Particles>
  <ParticleSystems><ParticleSystem Name="Sparks" Template="Spark">
    <InitParticles>2000</InitParticles><InitInterval>0.002</InitInterval>
    <Position>0,100</Position>
  </ParticleSystem></ParticleSystems>
</ParticleEffect>)";

void BM_ParticleUpdate(benchmark::State& state) {
  sw::core::RandomGenerator random(1);
  sw::fx::ParticleEffect effect(random);
  effect.LoadFromText(kEffect);
  effect.SetStartTime(0);
  effect.Init();
  uint32_t t = 0;
  effect.Update(t += kTick);
  if (effect.TotalParticles() != kParticles) state.SkipWithError("the particles did not stay");

  const uint64_t before = allocations.load();
  for (auto _ : state) {
    effect.Update(t += kTick);
    benchmark::DoNotOptimize(effect.System(0)->ParticleAt(kParticles - 1)->Value(0));
  }
  const uint64_t made = allocations.load() - before;
  state.counters["allocs_per_tick"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
  state.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kParticles,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleUpdate);

// The same five functions evaluated once per particle, without morphs or particles: the floor.
void BM_DirectFunctions(benchmark::State& state) {
  sw::core::RandomGenerator random(1);
  sw::fx::ParticleEffect effect(random);
  effect.LoadFromText(kEffect);
  sw::fx::MorphFuncLib& functions = effect.Functions();
  uint32_t t = 0;
  for (auto _ : state) {
    t += kTick;
    for (int p = 0; p < kParticles; ++p) {
      const uint32_t local = t + 2u * static_cast<uint32_t>(p);
      for (int f = 0; f < functions.Count(); ++f) {
        benchmark::DoNotOptimize(functions.Item(f)->GetValue(local, false));
      }
    }
  }
  state.counters["per_particle"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kParticles,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DirectFunctions);

}  // namespace
