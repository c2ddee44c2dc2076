// One gameplay tick of a level with 3 belts of 50 pieces each (belts, births, completions, hover
// preview, combo decay), against the floor of any tick: placing the same 150 pieces on their
// paths, measured side by side in the same run. A frame at 60 Hz has 16.7 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "gameplay/game_params.h"
#include "gameplay/game_play.h"
#include "gameplay/piece_types.h"
#include "gameplay/silent_gameplay_events.h"

namespace {

using namespace sw::gameplay;
namespace data = sw::data;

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
      PieceType type;
      type.name = name;
      type.piece_count = 3;
      type.color_count = 3;
      types_.push_back(type);
    }
    params_.born_period = 20;
    params_.plus_tile = 5;
    params_.down_combo_time = 300;
    play_ = std::make_unique<GamePlay>(types_, params_, random_, pictures_, events_);
    Rebuild();
  }

  // Three belts winding in six rows of 720 pixels (45000 ms of path time each), each holding a
  // chain of 50 pieces with a few gaps, its newest piece just past the start.
  void Rebuild() {
    LevelRecord& level = play_->Level();
    level = LevelRecord{};
    level.complete_piece_count = 1000;
    level.level_pieces = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};
    now_ = 100000;
    for (int b = 0; b < kBelts; ++b) {
      std::string script = "Set Linear; Set Timing +0.1; Path";
      for (int row = 0; row < 6; ++row) {
        const std::string y = std::to_string(60 + 190 * b + 30 * row);
        script +=
            row % 2 == 0 ? " (40," + y + ") (760," + y + ")" : " (760," + y + ") (40," + y + ")";
      }
      Belt belt;
      belt.SetPath(script + ";");
      belt.speed = belt.base_speed = 0.2;
      belt.born_period = params_.born_period;
      int32_t start = now_ - 100;
      for (int i = kPiecesPerBelt - 1; i >= 0; --i) {
        Piece piece;
        piece.type = i % 7 == 3 ? 1 : 0;
        piece.colour = static_cast<uint8_t>(i % 3 == 2 ? 1 : 0);
        piece.layers = LayerBit(1 + i % 3);
        piece.width = piece.height = 50;
        piece.half_span = belt.HalfSpanOf(50);
        piece.start_time = start;
        piece.picture = MakePieceSurfaceName(types_[piece.type], piece);
        belt.pieces.insert(belt.pieces.begin(), piece);
        start -= 2 * piece.half_span + belt.born_period + (i % 10 == 0 ? 300 : 0);
      }
      level.belts.push_back(std::move(belt));
    }
    const Piece& hovered = level.belts[1].pieces[20];
    mouse_x_ = RoundToInt(hovered.CentreX());
    mouse_y_ = RoundToInt(hovered.CentreY());
  }

  void Tick() {
    now_ += kStep;
    TickInput input;
    input.now = now_;
    input.elapsed = kStep;
    input.mouse_x = mouse_x_;
    input.mouse_y = mouse_y_;
    play_->TickGamePlayTimer(input);
  }

  void PlaceAll() {
    now_ += kStep;
    for (Belt& belt : play_->Level().belts) {
      for (Piece& piece : belt.pieces) belt.PlacePiece(piece, now_);
    }
  }

  int PieceCount() const {
    int count = 0;
    for (const Belt& belt : play_->Level().belts) count += belt.Count();
    return count;
  }

 private:
  PieceTypes types_;
  GamePlayParams params_;
  sw::core::RandomGenerator random_{2024};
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
