// A game window over the fakes, with an archive that holds the cursor and, unless asked
// otherwise, what a level needs; and the steps of a run: creation, activation, loop passes.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/scratch_dir.h"
#include "engine/media/png_frame_writer.h"
#include "gameplay/effect_files.h"
#include "recording_trace.h"
#include "shell/game_window.h"
#include "window_fakes.h"

namespace sw::shell::testing {

namespace fs = std::filesystem;

// Owns one run's world: a scratch folder holding the archive game.zxc, the fake host and display,
// a virtual clock and a trace. The constructor writes the archive, but the window itself exists
// only after Create. Every method that reaches `game` therefore needs Create (or Start) first.
struct Harness {
  fs::path dir;
  FakeHost host;
  FakeDisplay display;
  // Each BeginPass advances this clock by 16, so the first pass after Start reads 10016, as the
  // loop test expects.
  platform::VirtualTickSource clock{10000, 16};
  RecordingTrace trace;
  // Null until Create; a second Create replaces the window.
  std::unique_ptr<GameWindow> game;

  // With `play_data`, the archive also holds what a level needs.
  // The interface file of the archive: none when empty.
  explicit Harness(bool play_data = true, std::string interface_file = kInterface) {
    dir = testing_support::ScratchDir();
    // All files are added first, and the single SaveFolder call at the end of the constructor
    // comes after every AddFile.
    data::FileFolder archive = data::FileFolder::CreateEmptyFolder(dir / "game.zxc");
    archive.AddFile("Level1.xml", 0, data::AsBytes("<Level/>"));
    // One set of PNG bytes serves as the cursor, every piece picture and the panel. It is written
    // to cursor-source.png first because WhiteSquarePng reads back the file it wrote.
    const std::string white = WhiteSquarePng(dir / "cursor-source.png");
    archive.AddFile("Cursor.png", 0, data::AsBytes(white));
    // Lists only Cursor.png, one name per CRLF-ended line. Panel.png is deliberately absent from
    // it.
    archive.AddFile("surfaces.dat", 0, data::AsBytes("Cursor.png\r\n"));
    if (play_data) AddPlayData(archive, white);
    // An empty interface file leaves out the fonts, Starweave.li and Panel.png together.
    if (!interface_file.empty()) {
      // Fonts of one glyph, "A", drawn from the white square.
      for (const char* font : {"KepUnicode", "Artistik", "ArtistikDigits"}) {
        archive.AddFile(std::string(font) + ".xml", 0,
                        data::AsBytes("<Font><Name>" + std::string(font) +
                                      "</Name><Height>8</Height><Picture>Cursor.png</Picture>"
                                      "<Metrics>65:0:0:1:6:1</Metrics></Font>"));
      }
      archive.AddFile("Starweave.li", 0, data::AsBytes(interface_file));
      archive.AddFile("Panel.png", 0, data::AsBytes(white));
    }
    archive.SaveFolder();
  }
  // What a level needs: one type of piece with its pictures, every effect the game names and
  // a level of one belt.
  static void AddPlayData(data::FileFolder& archive, const std::string& picture) {
    archive.AddFile("FishkaTypes.xml", 0, data::AsBytes(kPieceTypes));
    // Seven layer combinations of the three pieces, each with a plain and a "ghost" picture:
    // fourteen files, all the white square.
    for (const char* layers : {"1", "2", "3", "12", "13", "23", "123"}) {
      archive.AddFile("Ring_" + std::string(layers) + ".png", 0, data::AsBytes(picture));
      archive.AddFile("Ring_" + std::string(layers) + "ghost.png", 0, data::AsBytes(picture));
    }
    // The play effects first, then the file of each preloaded effect. Every one of them gets the
    // same kEffect text.
    std::vector<std::string_view> effects(std::begin(gameplay::kPlayEffects),
                                          std::end(gameplay::kPlayEffects));
    for (const gameplay::PreloadedEffect& effect : gameplay::kPreloadedEffects) {
      effects.push_back(effect.file);
    }
    for (const std::string_view file : effects) {
      archive.AddFile(file, 0, data::AsBytes(kEffect));
    }
    // Matches PlayLevel7. Level1.xml is added whether or not play data is asked for, while a level
    // the archive lacks, such as Level9.xml, makes FormActivate throw.
    archive.AddFile("Level7.xml", 0, data::AsBytes(kLevel));
  }
  // The title and the level's window, and a panel that names a picture "surfaces.dat" leaves
  // out.
  static constexpr const char* kInterface =
      "<KepInterface Version=\"1.08\">"
      "<o c=\"TKepForm\"><p n=\"Name\">WTitle</p><p n=\"ParentName\">Screen</p></o>"
      "<o c=\"TKepForm\"><p n=\"Name\">WGame</p><p n=\"ParentName\">Screen</p></o>"
      "<o c=\"TKepForm\"><p n=\"Name\">WPanel</p><p n=\"ParentName\">Screen</p>"
      "<p n=\"Left\">100</p><p n=\"Top\">200</p><p n=\"AutoSize\">asPicture</p>"
      "<p n=\"Picture\">Panel.png</p></o>"
      "</KepInterface>";
  static constexpr const char* kPieceTypes =
      "<FishkaTypes><FishkaType Name=\"Ring\" PieceCount=\"3\" FrameCount=\"1\" "
      "MakeImages=\"false\"><PieceOrder><Piece Num=\"1\" Picture=\"Ring_1.png\"/>"
      "<Piece Num=\"2\" Picture=\"Ring_2.png\"/><Piece Num=\"3\" Picture=\"Ring_3.png\"/>"
      "</PieceOrder><Colors><Color Hue=\"0\" Saturation=\"0\" Lightnes=\"0\"/><Color Hue=\"80\" "
      "Saturation=\"0\" Lightnes=\"0\"/></Colors><DrawSequence><DrawPiece Num=\"3\"/>"
      "<DrawPiece Num=\"2\"/><DrawPiece Num=\"1\"/></DrawSequence></FishkaType></FishkaTypes>";
  static constexpr const char* kEffect =
      "<ParticleEffect Name=\"Dot\" Lifetime=\"0.5\"><Functions><Function Name=\"At\" Dim=\"2\" "
      "Type=\"constant\"><Value>0,0</Value></Function></Functions><Morphs><Morph Name=\"FPath\" "
      "Dim=\"2\"><Functions><Function Name=\"At\"/></Functions></Morph></Morphs><Particles>"
      "<Particle Name=\"Dot\"><Parameter Name=\"Position\" Dim=\"2\" Morph=\"FPath\"/>"
      "</Particle></Particles><ParticleSystems><ParticleSystem Name=\"Dots\" Template=\"Dot\">"
      "<InitParticles>1</InitParticles><Resource>Cursor.png</Resource></ParticleSystem>"
      "</ParticleSystems></ParticleEffect>";
  static constexpr const char* kLevel =
      "<ChristmasLevel BackPicture=\"Cursor.png\" Clear=\"Cursor.png\">\r\n"
      "<Belts><Belt Speed=\"1\"><Path>Set Linear; Set Timing +0.1; Path (0,300) (800,300); "
      "Ending Stop;</Path></Belt></Belts>\r\n"
      "<WinCondition><CompleteFishCount>10</CompleteFishCount></WinCondition>\r\n"
      "<LevelFishes><F Type=\"0\" Color=\"1\"/><F Type=\"0\" Color=\"2\"/></LevelFishes>\r\n"
      "</ChristmasLevel>\r\n";
  // An opaque white 8 x 8 picture.
  static std::string WhiteSquarePng(const fs::path& path) {
    // Sixty-four pixels make the 8 x 8 square. Only the low 24 bits are set, which kXrgb8888
    // treats as the colour. The row pitch of 32 is 8 pixels of 4 bytes each.
    const std::vector<uint32_t> pixels(64, 0xFFFFFF);
    media::WriteFramePng({reinterpret_cast<const uint8_t*>(pixels.data()), 8, 8, 32,
                          platform::PixelFormat::kXrgb8888},
                         path);
    std::stringstream bytes;
    // Returns the PNG file's bytes exactly as written, ready to store in the archive.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }
  // Reads the 4-byte pixel at byte offset y * pitch + x * 4 and drops the top byte. For a pitch of
  // 3200, (2, 1) reads offset 3208. There is no bounds check, so x and y must lie inside the
  // frame.
  uint32_t FramePixel(int x, int y) const {
    const platform::FrameView frame = game->Display().Frame();
    uint32_t pixel = 0;
    std::memcpy(&pixel, frame.pixels + y * frame.pitch + x * 4, 4);
    return pixel & 0xFFFFFF;
  }
  GameWindow& Create(CommandLine command_line = {}) {
    // All five file locations are the scratch folder, so Starweave.log and options.cfg land where
    // LogTexts and the tests read them.
    game = std::make_unique<GameWindow>(host, display, clock,
                                        platform::FileLocations{dir, dir, dir, dir, dir},
                                        std::move(command_line), trace);
    game->FormCreate();
    return *game;
  }
  // Window shown, then the application's activation as the window system reports it.
  GameWindow& Start(CommandLine command_line = {}) {
    // Order matters: activation that arrives before FormActivate installs nothing and posts
    // nothing.
    Create(std::move(command_line));
    game->FormActivate();
    Activate();
    return *game;
  }
  void Activate() {
    // Set before the message so the window sees the application as active. The resume messages
    // that activation posts are handed over only by DeliverPosted; the idle handler is installed
    // only when one of them is delivered.
    host.active = true;
    bool handled = false;
    game->AppMessage({platform::AppMessageKind::kActivationChanged, true, 0}, handled);
    game->AppActivate();
    DeliverPosted();
  }
  void Deactivate() {
    // Posts and delivers nothing; the tests expect the idle handler to be removed and the cursor
    // shown.
    host.active = false;
    bool handled = false;
    game->AppMessage({platform::AppMessageKind::kActivationChanged, false, 0}, handled);
    game->AppDeactivate();
  }
  void DeliverPosted() {
    std::vector<uint32_t> posted;
    // Taking the queue out before the loop means anything posted during delivery waits for the
    // next call and does not grow the list being walked.
    posted.swap(host.posted);
    for (uint32_t message : posted) {
      bool handled = false;
      game->AppMessage({platform::AppMessageKind::kPrivateMessage, false, message}, handled);
    }
  }
  // One loop pass: the clock steps, the host's pass count grows and AppIdle runs once. Any
  // exception from AppIdle reaches the caller.
  void Pass() {
    clock.BeginPass();
    ++host.pass;
    bool done = true;
    game->AppIdle(done);
  }
  std::vector<std::string> LogTexts() const {
    std::ifstream in(dir / "Starweave.log", std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    // std::getline removes only the LF, so each line must still end in CR. The text kept is
    // everything after the first "} " up to that CR; for example "{...} Init Direct Draw Ok...\r"
    // gives "Init Direct Draw Ok...".
    while (std::getline(in, line)) {
      EXPECT_EQ(line.back(), '\r');
      texts.push_back(line.substr(line.find("} ") + 2, line.size() - line.find("} ") - 3));
    }
    return texts;
  }
};

// bot defaults to false.
inline CommandLine PlayLevel7(bool bot = false) {
  CommandLine line;
  line.play_level = 7;
  line.bot = bot;
  return line;
}

// The first piece whose centre lies on the screen, with that centre.
inline std::optional<std::pair<gameplay::PieceRef, std::pair<int, int>>> PieceOnScreen(
    GameWindow& game) {
  // Needs a running level, since Rules() is dereferenced.
  const gameplay::Belts& belts = game.Play().Rules()->Level().belts;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const gameplay::Piece& piece = belts[b].pieces[i];
      const int x = static_cast<int>(piece.CentreX()), y = static_cast<int>(piece.CentreY());
      // Belts and their pieces are scanned in order, and the first live piece whose truncated
      // centre x lies strictly between 20 and 780 wins. y is not checked.
      if (x > 20 && x < 780 && !piece.IsDying())
        return std::pair{gameplay::PieceRef{b, i}, std::pair{x, y}};
    }
  }
  return std::nullopt;
}

}  // namespace sw::shell::testing
