// The game window's spine against a fake window system and display.
#include "shell/game_engine.h"

#include <gtest/gtest.h>

#include "common/scratch_dir.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/media/png_frame_writer.h"
#include "gameplay/effect_files.h"
#include "platform/input_codes.h"
#include "shell/game_exception.h"

namespace sw::shell {
namespace {

namespace fs = std::filesystem;

// Records every call as a string, in order, with percents as numbers, so a test can compare a
// whole progress sequence.
class FakeProgress final : public platform::ProgressWindow {
 public:
  void Show() override { events.push_back("show"); }
  void Hide() override { events.push_back("hide"); }
  void SetPosition(int percent) override { events.push_back(std::to_string(percent)); }
  void SetText(const std::string& text) override { events.push_back(text); }
  void SetCaption(const std::string& caption) override { events.push_back(caption); }
  void ProcessMessages() override { events.push_back("messages"); }

  std::vector<std::string> events;
};

// Keeps each call's effect in a public field; posted messages wait in `posted` until the test
// delivers them, and the error dialog notes whether the idle handler was installed while it was
// open.
class FakeHost final : public platform::AppHost {
 public:
  void InstallIdleHandler() override { idle_installed = true; }
  void RemoveIdleHandler() override { idle_installed = false; }
  bool IdleHandlerInstalled() const override { return idle_installed; }
  void PostPrivateMessage(uint32_t message) override { posted.push_back(message); }
  bool ApplicationActive() const override { return active; }
  void CloseWindow() override { closed = true; }
  void ShowSystemCursor(bool show) override { cursor_shown = show; }
  void ApplyWindowStyle(bool full, int, int) override { full_screen = full; }
  void ShowErrorDialog(const std::string& text) override {
    dialogs.push_back(text);
    // Taken as the dialog opens, so a test can tell the loop was stopped for it.
    idle_during_dialog = idle_installed;
  }
  uint64_t PassNumber() const override { return pass; }
  platform::ProgressWindow* GetProgressWindow() override { return &progress; }

  bool idle_installed = false;
  bool idle_during_dialog = false;
  bool active = true;
  bool closed = false;
  bool cursor_shown = false;
  bool full_screen = false;
  uint64_t pass = 0;
  std::vector<uint32_t> posted;
  std::vector<std::string> dialogs;
  FakeProgress progress;
};

// A display whose start can be refused for each colour depth and whose presents can fail; it
// records each depth tried and each present's rectangles.
class FakeDisplay final : public platform::DisplayOutput {
 public:
  platform::DisplayResult Initialize(bool, int bits, std::string* detail) override {
    attempts.push_back(bits);
    // Any depth other than 32 is governed by refuse_16.
    if (bits == 32 ? refuse_32 : refuse_16) {
      *detail = "refused " + std::to_string(bits);
      return platform::DDERR_INVALIDMODE;
    }
    // 16 bits gives the 5-6-5 format, and any other accepted depth gives 32-bit XRGB.
    format = bits == 16 ? platform::PixelFormat::kRgb565 : platform::PixelFormat::kXrgb8888;
    initialized = true;
    return platform::DD_OK;
  }
  void Release() override { initialized = false; }
  bool Initialized() const override { return initialized; }
  platform::PixelFormat Format() const override { return format; }
  platform::DisplayResult Restore(std::string*) override {
    // Counted so a test can see the screen restored when the game comes back.
    ++restores;
    return platform::DD_OK;
  }
  bool IsClipListChanged() override { return clip_changed; }
  platform::WindowClip GetClipList() override {
    // Reading the clip list clears the flag, so each change is seen once.
    clip_changed = false;
    return clip;
  }
  void Present(const platform::FrameView& frame, std::span<const core::Rect> rects) override {
    // Throws before recording, so a failed present leaves `presented` unchanged.
    if (fail_present) throw platform::DisplayError(platform::DDERR_SURFACELOST, "surface lost");
    // Each frame must be in the format the display was started with.
    EXPECT_EQ(frame.format, format);
    presented.emplace_back(rects.begin(), rects.end());
  }

  bool refuse_32 = false;
  bool refuse_16 = false;
  bool fail_present = false;
  bool initialized = false;
  bool clip_changed = false;
  int restores = 0;
  platform::WindowClip clip;
  platform::PixelFormat format = platform::PixelFormat::kXrgb8888;
  std::vector<int> attempts;
  std::vector<std::vector<core::Rect>> presented;
};

struct Harness {
  fs::path dir;
  FakeHost host;
  FakeDisplay display;
  // Starts at 10000 ms and moves 16 ms each pass; a first pass leaves the game clock at 10016.
  platform::VirtualTickSource clock{10000, 16};
  std::unique_ptr<GameEngine> game;

  // With `play_data`, the archive also holds what a level needs.
  explicit Harness(bool play_data = true) {
    // The archive and every file location of the game live in this directory.
    dir = testing_support::ScratchDir();
    data::FileFolder archive = data::FileFolder::CreateEmptyFolder(dir / "game.zxc");
    archive.AddFile("Level1.xml", 0, data::AsBytes("<Level/>"));
    // The white square's PNG bytes serve as the cursor and, with play data, as every piece
    // picture.
    const std::string white = WhiteSquarePng(dir / "cursor-source.png");
    archive.AddFile("Cursor.png", 0, data::AsBytes(white));
    // The surface list names the cursor, one name to a CR LF line.
    archive.AddFile("surfaces.dat", 0, data::AsBytes("Cursor.png\r\n"));
    if (play_data) AddPlayData(archive, white);
    // Written to disk for the game to find at start-up.
    archive.SaveFolder();
  }
  // What a level needs: one type of piece with its pictures, every effect the game names and
  // a level of one belt.
  static void AddPlayData(data::FileFolder& archive, const std::string& picture) {
    archive.AddFile("FishkaTypes.xml", 0, data::AsBytes(kPieceTypes));
    // Seven layer sets, each with a plain and a ghost picture.
    for (const char* layers : {"1", "2", "3", "12", "13", "23", "123"}) {
      archive.AddFile("Ring_" + std::string(layers) + ".png", 0, data::AsBytes(picture));
      archive.AddFile("Ring_" + std::string(layers) + "ghost.png", 0, data::AsBytes(picture));
    }
    // Every play effect and every preloaded effect file gets the same one-dot effect.
    std::vector<std::string_view> effects(std::begin(gameplay::kPlayEffects),
                                          std::end(gameplay::kPlayEffects));
    for (const gameplay::PreloadedEffect& effect : gameplay::kPreloadedEffects) {
      effects.push_back(effect.file);
    }
    for (const std::string_view file : effects) {
      archive.AddFile(file, 0, data::AsBytes(kEffect));
    }
    archive.AddFile("Level7.xml", 0, data::AsBytes(kLevel));
  }
  // One piece type, Ring, of three layers drawn from the third to the first, with two colours.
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
  // One belt along y = 300 from x 0 to 800, with the cursor picture as background; the pieces ride
  // there, which the pointer tests rely on.
  static constexpr const char* kLevel =
      "<ChristmasLevel BackPicture=\"Cursor.png\" Clear=\"Cursor.png\">\r\n"
      "<Belts><Belt Speed=\"1\"><Path>Set Linear; Set Timing +0.1; Path (0,300) (800,300); "
      "Ending Stop;</Path></Belt></Belts>\r\n"
      "<WinCondition><CompleteFishCount>10</CompleteFishCount></WinCondition>\r\n"
      "<LevelFishes><F Type=\"0\" Color=\"1\"/><F Type=\"0\" Color=\"2\"/></LevelFishes>\r\n"
      "</ChristmasLevel>\r\n";
  // An opaque white 8 x 8 picture.
  static std::string WhiteSquarePng(const fs::path& path) {
    // 64 white pixels of 4 bytes, hence the pitch of 32; the PNG is written to `path` and then
    // read back whole.
    const std::vector<uint32_t> pixels(64, 0xFFFFFF);
    media::WriteFramePng({reinterpret_cast<const uint8_t*>(pixels.data()), 8, 8, 32,
                          platform::PixelFormat::kXrgb8888},
                         path);
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
  }
  uint32_t FramePixel(int x, int y) const {
    // Reads the memory surface at 4 bytes a pixel and drops the top byte, so only the colour is
    // compared.
    const platform::FrameView frame = game->SurfEngine()->View(media::kMemorySurface);
    uint32_t pixel = 0;
    std::memcpy(&pixel, frame.pixels + y * frame.pitch + x * 4, 4);
    return pixel & 0xFFFFFF;
  }
  GameEngine& Create(CommandLine command_line = {}) {
    // All five file locations point at the scratch directory, so the log, the options and the temp
    // copy land there too.
    game = std::make_unique<GameEngine>(host, display, clock,
                                        platform::FileLocations{dir, dir, dir, dir, dir},
                                        std::move(command_line));
    game->FormCreate();
    return *game;
  }
  // Window shown, then the application's activation as the window system reports it.
  GameEngine& Start(CommandLine command_line = {}) {
    Create(std::move(command_line));
    game->FormActivate();
    Activate();
    return *game;
  }
  void Activate() {
    // The host must report the application active before the handlers run, since a resume is acted
    // on only while active.
    host.active = true;
    bool handled = false;
    game->AppMessage({platform::AppMessageKind::kActivationChanged, true, 0}, handled);
    game->AppActivate();
    // Delivers the resume messages the activation posted.
    DeliverPosted();
  }
  void Deactivate() {
    host.active = false;
    bool handled = false;
    game->AppMessage({platform::AppMessageKind::kActivationChanged, false, 0}, handled);
    game->AppDeactivate();
  }
  void DeliverPosted() {
    std::vector<uint32_t> posted;
    // Swapped out first, so messages posted while these are handled wait for the next delivery.
    posted.swap(host.posted);
    for (uint32_t message : posted) {
      bool handled = false;
      game->AppMessage({platform::AppMessageKind::kPrivateMessage, false, message}, handled);
    }
  }
  void Pass() {
    // The clock steps first, then the host's pass number, as the idle pass then sees them.
    clock.BeginPass();
    ++host.pass;
    bool done = true;
    game->AppIdle(done);
  }
  std::vector<std::string> LogTexts() const {
    std::ifstream in(dir / "Starweave.log", std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_EQ(line.back(), '\r');
      // The text starts after the first "} ", and its length leaves out those two characters and
      // the CR: for "{x} Ok" with its CR, 7 characters with "} " at 2, the text is the 2
      // characters from 4, Ok.
      texts.push_back(line.substr(line.find("} ") + 2, line.size() - line.find("} ") - 3));
    }
    return texts;
  }
};

TEST(GameEngine, LogOfAWholeRunInOrder) {
  Harness h;
  h.Start();
  // 100 passes of 16 ms hold one second's sample of 63 frames, which the last log line reports.
  for (int i = 0; i < 100; ++i) h.Pass();
  h.game->FormDestroy();

  const auto texts = h.LogTexts();
  // Only prefixes are compared, since versions, memory and free space differ between machines.
  const std::vector<std::string> prefixes = {"Starweave Pub. Version: 1.08",
                                             "System Information",
                                             "   OS Version: ",
                                             "   Processor: ",
                                             "   Total Memory: ",
                                             "Form Create Method run.",
                                             "Bass init Ok...",
                                             "File Folders morfed Ok...",
                                             "Prepare for Game run...",
                                             "Init Direct Draw Ok...",
                                             "Surface mode: B8G8R8",
                                             "Pictures from Folder Load Ok...",
                                             "resource List Reinit Surfaces Ok...",
                                             "Game Started...",
                                             "Free Space on drive ",
                                             "Average FPS: 63"};
  ASSERT_EQ(texts.size(), prefixes.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].rfind(prefixes[i], 0), 0u) << texts[i];
  }
  // Total memory is given in Mb, and the free space line ends with a full stop.
  EXPECT_TRUE(texts[4].ends_with(" Mb"));
  EXPECT_TRUE(texts[14].ends_with(" Mb."));
}

TEST(GameEngine, FilesComeFromTheWorkingCopyOfTheArchive) {
  Harness h;
  GameEngine& game = h.Start();
  // The lookup ignores case.
  EXPECT_EQ(game.GetFileFromFolder("level1.XML").Text(), "<Level/>");
  try {
    game.GetFileFromFolder("Level2.xml");
    ADD_FAILURE() << "found a file that is not there";
  } catch (const GameException& error) {
    // The message joins the name to the rest without a space, and the same text is logged.
    EXPECT_STREQ(error.what(), "Can not find Level2.xmlin file folder");
  }
  EXPECT_EQ(h.LogTexts().back(), "Can not find Level2.xmlin file folder");
  // The working copy lives in the temp folder under the scratch directory.
  EXPECT_TRUE(fs::exists(h.dir / "temp" / "game.zxc"));
}

TEST(GameEngine, IdleHandlerIsInstalledOnlyByTheResumeMessageWhileActive) {
  Harness h;
  h.Create();
  h.game->FormActivate();
  EXPECT_FALSE(h.host.idle_installed);  // the loop waits for the activation

  h.host.active = true;
  bool handled = false;
  h.game->AppMessage({platform::AppMessageKind::kActivationChanged, true, 0}, handled);
  h.game->AppActivate();
  // Activation posts two resume messages but installs nothing itself and keeps the system cursor
  // hidden.
  EXPECT_EQ(h.host.posted, (std::vector<uint32_t>{1224, 1224}));
  EXPECT_FALSE(h.host.idle_installed);
  EXPECT_FALSE(h.host.cursor_shown);

  // A resume message that arrives after the application went inactive again does nothing.
  h.host.active = false;
  h.DeliverPosted();
  EXPECT_FALSE(h.host.idle_installed);
  h.host.active = true;
  // Delivered while active, the same message installs the idle handler.
  h.game->AppMessage({platform::AppMessageKind::kPrivateMessage, false, 1224}, handled);
  EXPECT_TRUE(h.host.idle_installed);

  h.Deactivate();
  EXPECT_FALSE(h.host.idle_installed);
  // Going inactive removes the handler and shows the system cursor again.
  EXPECT_TRUE(h.host.cursor_shown);

  // An error report stops the loop while its dialog is open and starts it again afterwards.
  h.game->AppException(std::runtime_error("oops"));
  // The dialog shows the exception's text.
  EXPECT_EQ(h.host.dialogs, (std::vector<std::string>{"oops"}));
  EXPECT_FALSE(h.host.idle_during_dialog);
  // Once it closes, the handler is back.
  EXPECT_TRUE(h.host.idle_installed);

  h.game->FormDestroy();
  // Destroying the form removes the handler.
  EXPECT_FALSE(h.host.idle_installed);
}

TEST(GameEngine, ActivationHandlersWaitForTheDisplay) {
  Harness h;
  h.Create();
  // Activation reported before the game ran installs nothing.
  h.Activate();
  // With the game not yet activated, the activation posts nothing.
  EXPECT_TRUE(h.host.posted.empty());
  EXPECT_FALSE(h.host.idle_installed);
}

TEST(GameEngine, DisplayFallsBackToSixteenBits) {
  Harness h;
  h.display.refuse_32 = true;
  h.Start();
  // Both depths were tried in this order before the 16-bit start succeeded.
  EXPECT_EQ(h.display.attempts, (std::vector<int>{32, 16}));
  ASSERT_NE(h.game->SurfEngine(), nullptr);
  EXPECT_EQ(h.game->SurfEngine()->View(media::kMemorySurface).format,
            platform::PixelFormat::kRgb565);
  const auto texts = h.LogTexts();
  // The standard text of the failure, then the platform's own words.
  const auto refused =
      std::find(texts.begin(), texts.end(), "DirectDraw does not support the requested mode.");
  ASSERT_NE(refused, texts.end());
  EXPECT_EQ(*(refused + 1), "   refused 32");
  // The mode line names the 16-bit layout.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Surface mode: B5G6R5"), texts.end());
}

TEST(GameEngine, NoDisplayEndsTheGame) {
  Harness h;
  h.display.refuse_32 = h.display.refuse_16 = true;
  h.Start();
  // Neither depth works, so the window closes with exit code 1 and the loop never starts.
  EXPECT_TRUE(h.host.closed);
  EXPECT_EQ(h.game->ExitCode(), 1);
  EXPECT_FALSE(h.host.idle_installed);
  const auto texts = h.LogTexts();
  EXPECT_EQ(texts.back(), "Error in init DirectX mode FullScreen=0");
  // The success line is never written.
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "Init Direct Draw Ok..."), texts.end());
}

TEST(GameEngine, LoopPassSamplesTheClockAndPresentsOnlyChangedParts) {
  Harness h;
  GameEngine& game = h.Start();
  h.display.presented.clear();
  h.game->Grid().MakeRedrawRects(game.State().dirty_rects);  // settle activation marks
  h.game->Grid().MakeRedrawRects(game.State().dirty_rects);
  game.State().dirty_rects.clear();
  game.State().dirty_rects.push_back({0, 0, 800, 600});

  h.Pass();
  // One pass takes the clock's 16 ms step and stores the time both as the game clock and as the
  // previous clock.
  EXPECT_EQ(game.State().game_clock, 10016u);
  EXPECT_EQ(game.State().prev_clock, 10016u);
  ASSERT_EQ(h.display.presented.size(), 1u);
  EXPECT_EQ(h.display.presented[0].front(), (core::Rect{0, 0, 800, 600}));
  // Presenting consumes the dirty list.
  EXPECT_TRUE(game.State().dirty_rects.empty());

  // A mouse move: only the cursor's old and new places reach the screen.
  game.FormMouseMove(0, 100, 100);
  h.Pass();
  const auto& rects = h.display.presented[1];
  ASSERT_FALSE(rects.empty());
  for (const core::Rect& rect : rects) {
    // The cells between the cursor's old place (0, 0) and its new one, nothing more.
    EXPECT_GE(rect.left, 0);
    EXPECT_LE(rect.right, 120);
    EXPECT_LE(rect.bottom, 120);
  }
  // The last rectangle covers x 0 to 120 at y 100 to 120, around the new place.
  EXPECT_EQ(rects.back(), (core::Rect{0, 100, 120, 120}));
  // The pass stores the mouse position as the previous one.
  EXPECT_EQ(game.State().prev_mouse_x, 100);
}

TEST(GameEngine, CursorIsDrawnAtTheMouseAndLeavesNoTrail) {
  Harness h;
  GameEngine& game = h.Start();
  game.FormMouseMove(0, 100, 100);
  h.Pass();
  // White at 97 and 104 and black at 105 put the 8-pixel cursor's right and bottom edge at 104.
  EXPECT_EQ(h.FramePixel(97, 97), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(104, 104), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(105, 105), 0u);
  game.FormMouseMove(0, 300, 200);
  h.Pass();
  EXPECT_EQ(h.FramePixel(297, 197), 0xFFFFFFu);
  EXPECT_EQ(h.FramePixel(97, 97), 0u) << "the old cursor was not wiped";
}

TEST(GameEngine, FailedPresentStopsTheGameOnTheNextPass) {
  Harness h;
  h.Start();
  h.display.fail_present = true;
  try {
    h.Pass();
    ADD_FAILURE() << "the failed present was not reported";
  } catch (const GameException& error) {
    // The first failed present reports the error and asks the game to stop, but the window stays
    // open.
    EXPECT_STREQ(error.what(), "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
  }
  EXPECT_TRUE(h.game->State().stop_requested);
  EXPECT_FALSE(h.host.closed);
  const size_t presented = h.display.presented.size();
  // The next pass closes the window without presenting again.
  h.Pass();
  EXPECT_TRUE(h.host.closed);
  EXPECT_EQ(h.display.presented.size(), presented);
  EXPECT_EQ(h.LogTexts().back(), "Exception error in KepGameEngine.AppIdle! Fullscreen mode off.");
}

TEST(GameEngine, PausedTimeIsNotGameTime) {
  Harness h;
  GameEngine& game = h.Start();
  game.State().game_state = gsGamePlay;
  game.State().play_start_tick = h.clock.Now();
  const uint32_t start = h.clock.Now();
  for (int i = 0; i < 10; ++i) h.Pass();  // 160 ms of play

  h.Deactivate();  // the player switches away for 5 seconds
  EXPECT_TRUE(game.State().paused);
  h.clock.Advance(5000);
  h.Activate();
  EXPECT_TRUE(h.host.idle_installed);
  h.Pass();  // the first pass in play resumes the level

  EXPECT_FALSE(game.State().paused);
  // The clock step before the resuming pass fell in the pause too.
  const uint32_t played = game.State().game_clock - game.State().play_start_tick;
  // Now minus start is 160 + 5000 + 16, so both checks expect 160 ms of play.
  EXPECT_EQ(played, h.clock.Now() - start - 5000u - 16u);
  EXPECT_EQ(played, 10u * 16u);
}

TEST(GameEngine, PauseAndResumeNest) {
  Harness h;
  GameEngine& game = h.Start();
  game.PauseGame();
  h.clock.Advance(300);
  game.PauseGame();  // a second pause keeps the first start
  h.clock.Advance(200);
  const uint32_t before = game.State().play_start_tick;
  game.ResumeGame();
  // The resume moves the start by the whole 500 ms since the first pause, 300 plus 200.
  EXPECT_EQ(game.State().play_start_tick, before + 500);
  game.ResumeGame();
  // The second resume finds no pause left and changes nothing.
  EXPECT_EQ(game.State().play_start_tick, before + 500);
}

TEST(GameEngine, FrameRateIsFoldedIntoTheAverageEverySecond) {
  Harness h;
  GameEngine& game = h.Start();
  for (int i = 0; i < 62; ++i) h.Pass();  // 992 ms: not yet a whole second
  EXPECT_DOUBLE_EQ(game.AverageFps(), 0);
  h.Pass();  // 1008 ms: one sample of 63 frames
  EXPECT_DOUBLE_EQ(game.AverageFps(), 63);
  // Assigning to the member keeps the object in place, so time goes on from now at 32 ms a pass.
  h.clock = platform::VirtualTickSource(h.clock.Now(), 32);
  for (int i = 0; i < 32; ++i) h.Pass();  // 1024 ms at 32 ms a frame
  // 32 passes of 32 ms, 1024 ms in all, make a second sample of 32, so the average is 47.5.
  EXPECT_DOUBLE_EQ(game.AverageFps(), (63.0 + 32.0) / 2);
}

TEST(GameEngine, RandomGeneratorIsSeededFromTheCommandLineOrTheClock) {
  Harness seeded;
  CommandLine line;
  line.seed = 77;
  seeded.Create(line);
  // A seed given on the command line is used as it is.
  EXPECT_EQ(seeded.game->Random().Seed(), 77u);

  Harness clocked;
  clocked.Create();
  // Without one, the seed is the clock's time at creation, 10000.
  EXPECT_EQ(clocked.game->Random().Seed(), 10000u);
}

TEST(GameEngine, OptionsAreSavedAtShutdown) {
  Harness h;
  h.Start();
  // Nothing is written while the game runs.
  EXPECT_FALSE(fs::exists(h.dir / "options.cfg"));
  h.game->FormDestroy();
  std::stringstream text;
  text << std::ifstream(h.dir / "options.cfg").rdbuf();
  // Shutdown writes a version section with CR LF line ends.
  EXPECT_NE(text.str().find("[Version]\r\nBuild=108\r\n"), std::string::npos);
}

CommandLine PlayLevel7(bool bot = false) {
  // Level 7 is the one-belt level the harness adds to the archive.
  CommandLine line;
  line.play_level = 7;
  line.bot = bot;
  return line;
}

// The first piece whose centre lies on the screen, with that centre.
std::optional<std::pair<gameplay::PieceRef, std::pair<int, int>>> PieceOnScreen(GameEngine& game) {
  const gameplay::Belts& belts = game.Play()->Level().belts;
  for (int b = 0; b < static_cast<int>(belts.size()); ++b) {
    for (int i = 0; i < belts[b].Count(); ++i) {
      const gameplay::Piece& piece = belts[b].pieces[i];
      const int x = static_cast<int>(piece.CentreX()), y = static_cast<int>(piece.CentreY());
      // Pieces within 20 pixels of either side and dying pieces are skipped.
      if (x > 20 && x < 780 && !piece.IsDying())
        return std::pair{gameplay::PieceRef{b, i}, std::pair{x, y}};
    }
  }
  return std::nullopt;
}

TEST(GameEngine, PlayLevelStartsTheLevelStraightAway) {
  Harness h;
  GameEngine& game = h.Start(PlayLevel7());
  // With play_level the game goes straight into play, with the level in action mode.
  EXPECT_EQ(game.State().game_state, gsGamePlay);
  ASSERT_NE(game.Play(), nullptr);
  EXPECT_EQ(game.Play()->State().mode, gameplay::PlayMode::Action);
  // 120 passes, about 1.9 s of game time, let pieces ride onto the screen.
  for (int i = 0; i < 120; ++i) h.Pass();
  const auto piece = PieceOnScreen(game);
  ASSERT_TRUE(piece.has_value());
  // The pieces' white pictures ride along the belt at y = 300, a shade under full white where
  // they lie between pixels.
  const auto [x, y] = piece->second;
  // The mask lets each channel fall a little below 255.
  EXPECT_GE(h.FramePixel(x, y) & 0xF0F0F0, 0xF0F0F0u);
  // Forty pixels below the centre lies only black.
  EXPECT_EQ(h.FramePixel(x, y + 40), 0u);
}

TEST(GameEngine, ThePointerMarksAndClicksSelectAndClear) {
  Harness h;
  GameEngine& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  const auto piece = PieceOnScreen(game);
  ASSERT_TRUE(piece.has_value());
  const auto [x, y] = piece->second;
  // Moving onto a piece marks it, and only it.
  game.FormMouseMove(0, x, y);
  const gameplay::PlayState& play = game.Play()->State();
  ASSERT_EQ(play.marked_pieces.size(), 1u);
  EXPECT_EQ(play.marked_pieces[0], piece->first);
  game.FormMouseDown(static_cast<int>(platform::MouseButton::kLeft), 0, x, y);
  // A left click selects the marked piece.
  EXPECT_EQ(play.selected_piece, piece->first);
  game.FormMouseDown(static_cast<int>(platform::MouseButton::kRight), 0, x, y);
  // A right click clears the selection.
  EXPECT_FALSE(play.selected_piece.IsSet());
}

TEST(GameEngine, APauseDoesNotMoveTheBelts) {
  Harness h;
  GameEngine& game = h.Start(PlayLevel7());
  for (int i = 0; i < 120; ++i) h.Pass();
  // The leading piece's place on its path at the current game clock.
  auto leader_path_time = [&] {
    return game.Play()->Level().belts[0].pieces.front().PathTime(
        static_cast<int32_t>(game.State().game_clock));
  };
  const int32_t before = leader_path_time();
  h.Deactivate();
  h.clock.Advance(5000);
  h.Activate();
  h.Pass();
  const int32_t after = leader_path_time();
  // One pass of riding at most, nothing of the five seconds away.
  EXPECT_GE(after, before);
  EXPECT_LT(after - before, 200);
}

TEST(GameEngine, TheBotPlaysWithTheMouse) {
  Harness h;
  GameEngine& game = h.Start(PlayLevel7(true));
  // Up to 2500 passes, 40 s of game time, for the bot to complete a set.
  for (int i = 0; i < 2500 && game.Play()->State().counts.completions == 0; ++i) h.Pass();
  EXPECT_GT(game.Play()->State().counts.completions, 0);
  // Its hands are the player's: the pointer went where it clicked.
  EXPECT_NE(game.State().mouse_x, 0);
}

}  // namespace
}  // namespace sw::shell

namespace sw::shell {
namespace {

TEST(GameEngine, FirstStartConvertsWithTheProgressWindowAndLaterStartsDoNot) {
  // Without play data the archive holds three files, so the progress reports 0, 50 and 100
  // percent.
  Harness h(false);
  h.Create();
  // For each file the window gets the position, the text, the caption with the percent, then
  // message processing; it is shown before and hidden after.
  EXPECT_EQ(h.host.progress.events,
            (std::vector<std::string>{
                "show", "0", "Done: 0% ( Level1.xml)", "Starweave (0%)", "messages", "50",
                "Done: 50% ( Cursor.png)", "Starweave (50%)", "messages", "100",
                "Done: 100% ( surfaces.dat)", "Starweave (100%)", "messages", "hide"}));
  h.game->FormDestroy();

  h.host.progress.events.clear();
  // The second creation finds the copy good and shows no progress at all.
  h.Create();
  EXPECT_TRUE(h.host.progress.events.empty());
}

TEST(GameEngine, AWindowPresentsOnlyTheVisiblePartsOfTheDirtyRectangles) {
  Harness h;
  GameEngine& game = h.Start();
  // The window sits at (40, 30) and only its left half can be seen.
  h.display.clip = {40, 30, {{40, 30, 440, 630}}};
  h.display.clip_changed = true;
  h.display.presented.clear();
  game.State().dirty_rects.push_back({0, 0, 800, 600});
  h.Pass();
  ASSERT_FALSE(h.display.presented.empty());
  for (const core::Rect& rect : h.display.presented[0]) EXPECT_LE(rect.right, 400);
  // The visible rectangle less the window's origin (40, 30) is x 0 to 400 of the frame.
  EXPECT_EQ(h.display.presented[0].front(), (core::Rect{0, 0, 400, 600}));
}

TEST(GameEngine, TheScreenIsRestoredWhenTheGameComesBack) {
  Harness h;
  h.Start();
  // Restores counted before the game leaves and comes back.
  const int restores = h.display.restores;
  h.Deactivate();
  h.Activate();
  // Coming back restores the screen and restarts the loop.
  EXPECT_GT(h.display.restores, restores);
  EXPECT_TRUE(h.host.idle_installed);
}

TEST(GameEngine, ADisplayRestartRebuildsThePicturesInTheNewFormat) {
  Harness h;
  GameEngine& game = h.Start();
  h.display.refuse_32 = true;  // the new mode cannot have 32 bits
  ASSERT_TRUE(game.RestartDisplay("Cursor.png"));
  // Start-up's 32, then the restart's refused 32 and its accepted 16.
  EXPECT_EQ(h.display.attempts, (std::vector<int>{32, 32, 16}));
  EXPECT_EQ(game.SurfEngine()->PixelFormatName(), "B5G6R5");
  const media::Surface* cursor = game.SurfEngine()->FindSurface("Cursor.png");
  ASSERT_NE(cursor, nullptr);
  ASSERT_TRUE(cursor->HasPixels());
  EXPECT_EQ(cursor->pitch, 16);  // 8 pixels of 2 bytes
  h.Pass();
  // The first pass after a restart presents the whole frame.
  EXPECT_EQ(h.display.presented.back().front(), (core::Rect{0, 0, 800, 600}));

  h.display.refuse_16 = true;
  // With 16 bits refused too, the restart fails and the window closes.
  EXPECT_FALSE(game.RestartDisplay(""));
  EXPECT_TRUE(h.host.closed);
  EXPECT_EQ(h.LogTexts().back(), "Error in init DirectX mode FullScreen=0");
}

}  // namespace
}  // namespace sw::shell
