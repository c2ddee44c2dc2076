// One gameplay tick of a level with 3 belts of 50 pieces each (belts, births, completions, hover
// preview, combo decay), against the floor of any tick: placing the same 150 pieces on their
// paths, measured side by side in the same run. A frame at 60 Hz has 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/random.h"
#include "gameplay/fishka_types.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/silent_gameplay_events.h"

namespace {

using namespace sw::gameplay;

constexpr int kBelts = 3;
constexpr int kPiecesPerBelt = 50;
constexpr int32_t kStep = 16;
// Ticks between two rebuilds of the field, so that the chains neither reach their ends nor
// grow far beyond 150 pieces.
constexpr int kTicksPerField = 64;

class FixedPictures : public GamePictures {
 public:
  PictureSize SizeOf(std::string_view) const override { return {50, 50}; }
  bool Holds(std::string_view) const override { return true; }
  void LoadPicture(std::string_view, bool) override {}
  void ReleasePicture(std::string_view) override {}
};

class Field {
 public:
  Field() {
    for (const char* name : {"Ring", "Star"}) {
      TFishkaType type;
      type.Name = name;
      type.PieceCount = 3;
      type.ColorCount = 3;
      types_.push_back(type);
    }
    params_.BornPeriod = 20;
    params_.PlusTile = 5;
    params_.DownComboTime = 300;
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    Rebuild();
  }

  // Three belts winding in six rows of 720 pixels (45000 ms of path time each), each holding a
  // chain of 50 pieces with a few gaps, its newest piece just past the start.
  void Rebuild() {
    TLevel& level = play_->Level();
    level = TLevel{};
    level.CompleteFishCount = 1000;
    level.LevelFishes = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    now_ = 100000;
    for (int b = 0; b < kBelts; ++b) {
      std::string script = "Set Linear; Set Timing +0.1; Path";
      for (int row = 0; row < 6; ++row) {
        const std::string y = std::to_string(60 + 190 * b + 30 * row);
        script +=
            row % 2 == 0 ? " (40," + y + ") (760," + y + ")" : " (760," + y + ") (40," + y + ")";
      }
      TFishkaLenta belt;
      belt.SetPath(script + ";");
      belt.Speed = belt.BaseSpeed = 0.2;
      belt.BornPeriod = params_.BornPeriod;
      int32_t start = now_ - 100;
      for (int i = kPiecesPerBelt - 1; i >= 0; --i) {
        TFish piece;
        piece.Type = i % 7 == 3 ? 1 : 0;
        piece.Colour = static_cast<uint8_t>(i % 3 == 2 ? 1 : 0);
        piece.Layers = LayerBit(1 + i % 3);
        piece.Width = piece.Height = 50;
        piece.HalfSpan = belt.HalfSpanOf(50);
        piece.StartTime = start;
        piece.Picture = MakeFishSurfName(types_[piece.Type], piece);
        belt.Fishkas.insert(belt.Fishkas.begin(), piece);
        start -= 2 * piece.HalfSpan + belt.BornPeriod + (i % 10 == 0 ? 300 : 0);
      }
      level.Lentas.push_back(std::move(belt));
    }
    const TFish& hovered = level.Lentas[1].Fishkas[20];
    mouse_x_ = RoundToInt(hovered.CentreX());
    mouse_y_ = RoundToInt(hovered.CentreY());
  }

  void Tick() {
    now_ += kStep;
    TickInput input;
    input.Now = now_;
    input.Elapsed = kStep;
    input.MouseX = mouse_x_;
    input.MouseY = mouse_y_;
    play_->TickGamePlayTimer(input);
  }

  void PlaceAll() {
    now_ += kStep;
    for (TFishkaLenta& belt : play_->Level().Lentas) {
      for (TFish& piece : belt.Fishkas) belt.PlacePiece(piece, now_);
    }
  }

  int PieceCount() const {
    int count = 0;
    for (const TFishkaLenta& belt : play_->Level().Lentas) count += belt.Count();
    return count;
  }

 private:
  TFishkaTypes types_;
  GamePlayParams params_;
  sw::ui::RandomGenerator random_{2024};
  FixedPictures pictures_;
  SilentGameplayEvents events_;
  std::unique_ptr<GamePlay> play_;
  int32_t now_ = 0;
  int32_t mouse_x_ = 0;
  int32_t mouse_y_ = 0;
};

template <void (Field::*Step)()>
void RunTicks(benchmark::State& state) {
  Field field;
  int ticks = 0;
  int64_t pieces = 0;
  for (auto _ : state) {
    (field.*Step)();
    pieces += field.PieceCount();
    if (++ticks == kTicksPerField) {
      state.PauseTiming();
      field.Rebuild();
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["pieces"] =
      benchmark::Counter(static_cast<double>(pieces), benchmark::Counter::kAvgIterations);
}

void BM_GameplayTick(benchmark::State& state) {
  RunTicks<&Field::Tick>(state);
}

void BM_PlacePiecesOnly(benchmark::State& state) {
  RunTicks<&Field::PlaceAll>(state);
}

BENCHMARK(BM_GameplayTick);
BENCHMARK(BM_PlacePiecesOnly);

}  // namespace
