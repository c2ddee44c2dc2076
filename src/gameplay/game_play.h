// The rules of play on the belts: pieces born and moved every tick, clicks that select and
// insert, complete pieces that break with their groups, score and combo meter. Driven by the
// clock and by clicks only; it tells the rest of the game what happened through GameplayEvents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/effect_sources.h"
#include "gameplay/game_params.h"
#include "gameplay/game_pictures.h"
#include "gameplay/gameplay_events.h"
#include "gameplay/piece_types.h"
#include "gameplay/play_state.h"

namespace sw::data {
class FileFolder;
}
namespace sw::core {
class RandomGenerator;
}

namespace sw::gameplay {

// One pass of the loop as the rules see it.
struct TickInput {
  int32_t now = 0;      // GameClock
  int32_t elapsed = 0;  // GameClock - PrevClock
  int32_t mouse_x = 0;
  int32_t mouse_y = 0;
  bool field_covered = false;  // a window other than the game's own lies over the field
};

class GamePlay {
 public:
  GamePlay(const PieceTypes& types, const GamePlayParams& params, core::RandomGenerator& random,
           GamePictures& pictures, GameplayEvents& events);

  PlayState& State() { return state_; }
  const PlayState& State() const { return state_; }
  LevelRecord& Level() { return state_.level; }
  const LevelRecord& Level() const { return state_.level; }

  // LoadLevelFromXML: a name the folder lacks loads nothing and answers true; a file that
  // cannot be unscrambled answers false and sets BadData. A level that fails to read raises
  // GameDataError and leaves the running level as it was.
  bool LoadLevelFromXML(data::FileFolder& folder, std::string_view name, EffectSources& effects,
                        int32_t now);
  // The same from the file's bytes.
  bool LoadLevelFromBytes(std::string_view bytes, std::string_view name, EffectSources& effects,
                          int32_t now);
  bool BadData() const { return bad_data_; }

  // TickGamePlayTimer: belts, completions, hover preview, combo decay.
  void TickGamePlayTimer(const TickInput& input);
  void TickBeltsTimer(const TickInput& input);
  void TickStrategicBeltsTimer(const TickInput& input);
  void TickBeltsMovePiecesTimer(int32_t now, int32_t elapsed);
  void ChangeMarkedPieceOn(int32_t x, int32_t y);
  void TickComboDecay(int32_t now);

  // A left press on the field (not while the level is stopped).
  void LeftMouseDownInGamePlay(int32_t x, int32_t y, int32_t now);
  // A right press while the game's own window is active.
  void RightMouseDownInGamePlay() { state_.selected_piece = {}; }

  PieceRef FindPieceOnBelt(int32_t x, int32_t y) const;
  // Insertion of `source` into `target`; true when the click is handled.
  bool PutPieceInsidePiece(int belt, int target, int source, int32_t now);
  bool PutPieceInsidePieceOnOtherBelt(int target_belt, int target, int source, int source_belt,
                                      int32_t now);
  // Adds the group of identical pieces around the piece, the piece first, each once.
  void CheckSamePieces(int belt, int index, std::vector<PieceRef>& group) const;
  bool PutInsideMarkedToOnWillComplete(const PieceRef& selected, const PieceRef& hover) const;

  void BornNewPiece(int belt, int32_t now);
  // Type, colour and the one layer of the newborn piece `index`.
  void GeneratePieceType(int belt, int index, int32_t now);
  // The weight of each (level_pieces entry, layer) pair, numbered 3 x entry + layer - 1, for
  // the newborn piece `index`.
  std::vector<uint64_t> PieceTypeWeights(int belt, int index, int32_t now) const;
  void DeletePieceFromBelt(int belt, int index);
  void MakeDragonPiece(int belt, int index, int32_t now);

  // Adds to the score of the mode and shows it.
  void AddScore(int32_t points);
  int ComboMultiplier() const;
  // FullPiece: the piece holds every layer of its type.
  bool FullPiece(const Piece& piece) const;
  // A ball's flight reached the finish bar ("CheckLevelComplete").
  void BallArrived(int32_t now);
  // Pause compensation: every stored piece time and the level start move on by `pause` ms.
  void ShiftTimes(int32_t pause);

  // The bonuses a completing piece carries: the bomb's blast along its belt, the colour bomb's
  // shot at the pieces of its type and colour (of its type, when it is a ghost).
  void ExplodeBomb(int belt, int index, int32_t now);
  void FireColourOnBelt(int belt, int index, uint8_t colour, int32_t now);
  void FireGhostOnBelt(int belt, int index, int32_t now);
  // A click on a dragon: it vanishes and burns the belt ahead of it and a stretch behind it.
  void ClickOnDragonBonus(int belt, int index, int32_t now);
  // ResumeBonus: the look of a waiting ball has run out: the ball becomes an ordinary piece.
  // Nothing for any other piece.
  void ResumeBonus(int belt, int index);
  // The reward of a completed group of `count` pieces, shown from `start`; none below two.
  void CreateGroupEffect(int count, int32_t start, const std::vector<PieceRef>& group);

  // The help-element button, where the play screen shows it.
  core::Rect HelpElementButton() const;
  // A press on the field in the action game: inside the button it spends a help element.
  bool PressHelpElementButton(int32_t x, int32_t y, int32_t now);
  // ClickOnreverseElement: the belts run backwards for 5 s; false when none is left.
  bool ClickOnreverseElement(int32_t now);

  // The goal is reached and the last piece has left: the level counts as won and the screen
  // flow moves on. Also run at once by the developer's key.
  void LevelComplete();
  // "WHelpElement" was closed: the interrupted completion runs again on the next tick.
  void ResumeLevelComplete() { state_.level.level_stopped = true; }
  // The losing run-out, each frame while the level is lost.
  void TickLoseTimer(int32_t now, int32_t elapsed);

  // SaveLevelState: the running level is put aside while the instructions are shown; restoring
  // brings it back (the screen flow then makes up for the time spent there).
  void SaveLevelState();
  void RestoreLevelState();

  const Piece& PieceAt(const PieceRef& ref) const;
  Piece& PieceAt(const PieceRef& ref);

 private:
  void ResetLevel(int32_t now);
  // How long a ball waits: the lifetime of its look; none when the look has no lifetime or
  // cannot be read (the ball then waits until it leads its belt).
  static std::optional<int32_t> ReadBallWait(EffectSources& effects);
  void CancelExpiredBalls(int32_t now);
  void ReplacePictures(const std::vector<std::string>& previous);
  void RefreshLabels();

  void MoveBeltAction(int belt_index, const TickInput& input, bool& lost);
  void MoveBeltStrategic(int belt_index, const TickInput& input);
  void ReverseBelt(Belt& belt, int32_t now, int32_t elapsed);
  void PushTailChain(Belt& belt, int32_t delta, int32_t elapsed, bool freeze_front);
  void SpreadOverlaps(Belt& belt, int32_t now);
  void VanishLeadingDragon(Belt& belt, int32_t now);
  void CheckAlert(int belt_index, int32_t now);
  void CreateAlertBeltEffect(int belt_index, int32_t now);
  void ClickOnHelpElement(int32_t now);
  void StartHelperEffects(int32_t now);
  void LoseLevel(int32_t now);
  void MakeEffectFinishBarBlisk(const Belt& belt, int32_t now);
  void SetPicture(Piece& piece, const Belt& belt);

  bool Insert(int target_belt, int target, int source_belt, int source, int32_t now);
  bool Joins(const Piece& piece, const Piece& model) const;
  bool IsSteppedOver(const PieceRef& ref) const;
  void WalkGroup(int belt, int from, int step, const Piece& model,
                 std::vector<PieceRef>& group) const;

  void FinishInsertion(int belt_index, int index, int32_t now, int32_t elapsed, bool& completed);
  void FireBonuses(int belt_index, int index, int32_t now);
  void Shoot(int belt_index, int index, const std::function<bool(const Piece&)>& target,
             int32_t now);
  void MakeDragonFromGroup(const std::vector<PieceRef>& group);
  void CreateGiveHelpElementEffect(int32_t x, int32_t y, int32_t start);
  void ShowHelpElementCount();
  void RemoveDeadPieces(int belt_index, int32_t now);
  void AnnounceCombo(int32_t before, int32_t now);
  void GrowFinishBar(int32_t before, int32_t now);
  void CheckGoal(int32_t now);
  void CreateLevelCompleteEffect(int32_t now);
  void RaiseSpeedMultiplier();
  void LowerSpeedMultiplier();
  int32_t& ModeLevel();
  int32_t ModeScore() const;
  int32_t FinishBarTipX() const;
  void StartEffect(std::string name, std::string file, double x, double y, int32_t start);

  const PieceTypes& types_;
  const GamePlayParams& params_;
  core::RandomGenerator& random_;
  GamePictures& pictures_;
  GameplayEvents& events_;
  PlayState state_;
  bool bad_data_ = false;
  std::optional<int32_t> ball_wait_;
};

// MakePieceSurfaceName: type name, layer mask, "c", colour from 1; a ghost's last character is "G".
std::string MakePieceSurfaceName(const PieceType& type, const Piece& piece);
// GetInsetEffectName: the insertion effect for a piece of `kept` layers receiving `added`.
std::string GetInsetEffectName(LayerSet added, LayerSet kept);

}  // namespace sw::gameplay
