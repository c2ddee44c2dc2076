/*
 * Holds the two name tables behind RequiredFiles and NamedPictures. Each entry gives a name,
 * whether it is an archive entry or a file beside the program, and the text naming who needs it
 * for the report of a missing name. The accessors return spans over static constexpr arrays, so
 * the spans stay valid for the whole run.
 */
#include "shell/data_names.h"

namespace sw::shell {

namespace {

// Only the game parameters lie beside the program; all the others are archive entries. The three
// font rows follow the three names of kFontFiles in their load order.
constexpr DataName kRequiredFiles[] = {
    {kFontFiles[0], DataPlace::Archive, "start-up (fonts)"},
    {kFontFiles[1], DataPlace::Archive, "start-up (fonts)"},
    {kFontFiles[2], DataPlace::Archive, "start-up (fonts)"},
    {kSurfaceListFile, DataPlace::Archive, "start-up (pictures)"},
    {kInterfaceFile, DataPlace::Archive, "start-up (windows)"},
    {kPieceTypesFile, DataPlace::Archive, "start-up (piece types)"},
    {"Level0.xml", DataPlace::Archive, "demo recording"},
    {"Level1.xml", DataPlace::Archive, "first level and title demo"},
    {kGameParamsFile, DataPlace::Beside, "start-up (game parameters)"},
};

// Every entry is an archive entry. Several pictures share one needed_by text, the part of the
// screen that uses them.
constexpr DataName kNamedPictures[] = {
    {kCursorPicture, DataPlace::Archive, "pointer"},
    {"ArrowB.png", DataPlace::Archive, "tutorial arrow"},
    {"GPButtonLeft.png", DataPlace::Archive, "play screen"},
    {"GPButtonRight.png", DataPlace::Archive, "play screen"},
    {"FinishBar.png", DataPlace::Archive, "finish bar"},
    {"FinishBarOn.png", DataPlace::Archive, "finish bar"},
    {"FinishBarFunSpot.png", DataPlace::Archive, "finish bar"},
    {"ComboMeter.png", DataPlace::Archive, "combo meter"},
    {"ComboMeterOn.png", DataPlace::Archive, "combo meter"},
    {"ComboFunSpot.png", DataPlace::Archive, "combo meter"},
    {"ComboLabels.png", DataPlace::Archive, "combo meter"},
    {gameplay::kHelpElementPicture, DataPlace::Archive, "help-element button"},
    {"DefenceRings1.png", DataPlace::Archive, "defence rings"},
    {"DefenceRings2.png", DataPlace::Archive, "defence rings"},
    {"DefenceRings3.png", DataPlace::Archive, "defence rings"},
    {"Select1.png", DataPlace::Archive, "selection"},
    {"Select2.png", DataPlace::Archive, "selection"},
    {"Select3.png", DataPlace::Archive, "selection"},
    {kDragonPicture, DataPlace::Archive, "dragon span"},
    {"BonusGreat.png", DataPlace::Archive, "group reward"},
    {"BonusExcellent.png", DataPlace::Archive, "group reward"},
    {"BonusIncredible.png", DataPlace::Archive, "group reward"},
    {"BonusFantastic.png", DataPlace::Archive, "group reward"},
};

}  // namespace

std::span<const DataName> RequiredFiles() {
  return kRequiredFiles;
}
std::span<const DataName> NamedPictures() {
  return kNamedPictures;
}

}  // namespace sw::shell
