// The effect files the game itself names, in one table: the code that starts them and
// `starweave-tool check-data` read the same names. Files that the data names (level intros,
// level effects) are found from the levels.
#pragma once

#include <string_view>

namespace sw::gameplay {

struct PreloadedEffect {
  std::string_view file;
  bool kept_running;  // started at load time and kept running by the drawing code
};

// Loaded once at start-up (LoadGameEffects), in this order.
inline constexpr PreloadedEffect kPreloadedEffects[] = {
    {"efBreakFishka.xml", false},
    {"efBonusBomb.xml", false},
    {"efBonusColorBomb.xml", false},
    {"efMove.xml", false},
    {"efBonusColorShot.xml", false},
    {"efMoveJumpBall.xml", false},
    {"efMouseOver_1.xml", true},
    {"efMouseOver_2.xml", true},
    {"efMouseOver_3.xml", true},
    {"efBombMove.xml", false},
    {"efFireBallMove.xml", false},
    {"efAlphaNul.xml", false},
    {"efSparkle.xml", false},
    {"efIntro0.xml", true},
    {"efSelect1.xml", true},
    {"efSelect2.xml", true},
    {"efSelect3.xml", true},
    {"efGroupSelect.xml", false},
    {"efDragonSleepOnTitle.xml", false},
};

// A waiting ball's look; its lifetime is how long the ball waits.
inline constexpr std::string_view kBallEffect = "efBonusBall.xml";

// Started by name while a level is played or left.
inline constexpr std::string_view kPlayEffects[] = {
    "efInsert.xml",
    "efInsert12.xml",
    "efInsert13.xml",
    "efInsert23.xml",
    "efBreakFishkaLite.xml",
    "efLevelCompleteBonus.xml",
    "efFinishBarLight.xml",
    "efAlertCloseToLose.xml",
    "efFishkaCloseToLose.xml",
    "efFireFishka.xml",
    kBallEffect,
    "efDragon.xml",
    "efDragonVanish.xml",
    "efFireBall.xml",
    "efBonusBombMolniya.xml",
    "efBonusGreat.xml",
    "efBonusExcellent.xml",
    "efBonusIncredible.xml",
    "efBonusFantastic.xml",
    "efBonusHelpElement.xml",
    "efStarToFinishBar.xml",
    "efHelpElementOnEndPath.xml",
    "efBonus50.xml",
    "efComboX2.xml",
    "efComboX3.xml",
    "efComboX4.xml",
    "efComboBox_ComboX2.xml",
    "efComboBox_ComboX3.xml",
    "efComboBox_ComboX4.xml",
    "efFlash.xml",
    "efShow.xml",
};

// Shown for as long as their piece or mark is; every other effect the game names must end by
// itself, as some carry a message for when they do.
inline constexpr std::string_view kEndlessEffects[] = {
    "efMouseOver_1.xml",    "efMouseOver_2.xml", "efMouseOver_3.xml", "efSelect1.xml",
    "efSelect2.xml",        "efSelect3.xml",     "efGroupSelect.xml", "efBonusBomb.xml",
    "efBonusColorBomb.xml", "efDragon.xml",
};

// Started as flights: the game gives their morph "FPath" a path script.
inline constexpr std::string_view kFlightEffects[] = {
    "efMove.xml",         "efBonusColorShot.xml",  "efMoveJumpBall.xml",     "efBombMove.xml",
    "efFireBallMove.xml", "efStarToFinishBar.xml", "efBonusHelpElement.xml",
};

}  // namespace sw::gameplay
