// The surface engine: every picture the game draws, by name, in the display's pixel format,
// with its alpha mask; the bump maps and shaders; and the pixel routines that compose the
// frame on "MemorySurface".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/data/file_folder.h"
#include "engine/media/picture.h"
#include "engine/media/pixel_layout.h"
#include "engine/media/row_kernels.h"
#include "engine/media/surface.h"
#include "platform/frame_view.h"

namespace sw::media {

// Writes one line to a log file (relative to the log folder; empty = the run log).
using LogWriter = std::function<void(const std::string& text, const std::string& file_name)>;

// A failure of the engine; its text has been written to the run log already.
class SurfEngineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One glyph of a text: a part of the font picture, where it goes, its colour and opacity.
struct DrawItem {
  core::Rect rect;
  int x = 0;
  int y = 0;
  uint32_t colour = 0;
  uint8_t alpha = 255;
};

inline constexpr const char* kCurrentSurfacesLog = "CurrentSurfaces.log";
// The work surfaces: the frame is composed on the first; the second and third are the additive
// glow layers, the fourth holds the level's background.
inline constexpr const char* kMemorySurface = "MemorySurface";
inline constexpr const char* kMemoryBufferAdd = "MemoryBuferAdd";
inline constexpr const char* kMemoryBufferAddLight = "MemoryBuferAddLight";
inline constexpr const char* kBackground = "Background";
inline constexpr const char* kBumpLayer = "Bump";

class SurfaceEngine {
 public:
  SurfaceEngine(platform::PixelFormat format, int screen_width, int screen_height, LogWriter log,
                const RowKernels& kernels = BestRowKernels());

  // After the display has been set up again: the new pixel format. Every surface's pixels are
  // released (ReinitSurfaces rebuilds them); lists, masks and names stay.
  void Reinitialize(platform::PixelFormat format);

  const PixelLayout& Layout() const { return layout_; }
  const std::string& PixelFormatName() const { return layout_.name; }
  int ScreenWidth() const { return screen_width_; }
  int ScreenHeight() const { return screen_height_; }

  // Called with a percentage while ReinitSurfaces runs; empty to remove it.
  void SetOnProgress(std::function<void(int percent)> on_progress);
  const std::function<void(int)>& OnProgress() const { return on_progress_; }

  // --- The surface list. Pointers and references into it last until the list changes.
  int IndexOfSurface(std::string_view name) const;
  Surface* FindSurface(std::string_view name);
  const Surface* FindSurface(std::string_view name) const;
  const std::vector<Surface>& Surfaces() const { return surfaces_; }
  // (0, 0, Width, Height); empty for an unknown name.
  core::Rect GetSurfaceRect(std::string_view name) const;
  // The pixels of a surface for presentation and frame dumps; empty for an unknown name.
  platform::FrameView View(std::string_view name) const;

  // Appends a black surface without mask. Throws SurfEngineError when it cannot be made.
  void CreateEmptySurface(const std::string& name, int width, int height);
  // The four work surfaces at the screen's size; the light layer gets a mask of 255.
  void CreateWorkSurfaces();
  // Appends a surface made from a decoded picture, with its alpha as the mask or without one.
  void AddPicture(const std::string& name, const std::string& file_name, const Picture& picture,
                  bool with_mask);
  // Decode dir / file_name and append it; a picture that cannot be read or decoded is logged
  // and skipped (false).
  bool LoadPNGFromFile(const std::string& name, const std::filesystem::path& dir,
                       const std::string& file_name);
  bool LoadJPGFromFile(const std::string& name, const std::filesystem::path& dir,
                       const std::string& file_name);
  // The same from an entry of the folder; a missing entry leaves the list unchanged.
  bool LoadPNGFromFolder(data::FileFolder& folder, const std::string& name,
                         const std::string& file_name);
  bool LoadJPGFromFolder(data::FileFolder& folder, const std::string& name,
                         const std::string& file_name);
  // Each name that is not a surface yet is loaded from the folder under its own name, with a
  // mask when it ends in "png"; OnProgress hears of it every twentieth of the list. Returns
  // the names loaded.
  std::vector<std::string> LoadPictures(data::FileFolder& folder,
                                        const std::vector<std::string>& names);
  // Every "*.png" and "*.jpg" file of dir (any letter case), in name order, under its file
  // name in lower case.
  void LoadLoosePictures(const std::filesystem::path& dir);
  void DeleteSurface(std::string_view name);
  // Gives the surface a mask if it has none and fills it with value.
  void SetAlphaChannel(std::string_view name, uint8_t value);
  // Fills an existing mask; nothing without one.
  void FillAlphaChannel(std::string_view name, uint8_t value);
  // What a display change does: every surface loses its pixels.
  void ReleaseSurfaces();

  // After a display change: rebuilds every surface whose pixels were released, keeping names
  // and order. The pictures named in priority_list (separated by blanks) are reloaded first
  // and go to the end of the list; live surfaces stay at the front.
  void ReinitSurfaces(data::FileFolder& folder, const std::filesystem::path& program_dir,
                      std::string_view priority_list);

  // "CurrentSurfaces.log": one line per surface, then the total.
  void WriteSurfacesLog() const;

  // --- Plain copies; see the clipping rules in the .cpp.
  void DrawSurface(std::string_view source, std::string_view dest,
                   std::optional<core::Rect> source_rect, int x, int y);
  void DrawSurfaceInd(int source, int dest, std::optional<core::Rect> source_rect, int x, int y);

  // --- Blending. Alpha 0..255; tint_weight 0 = none, else the picture is pulled towards the
  // colour (1 nearly the plain colour, 255 nearly the picture).
  void DrawWithAlphaChannel(std::string_view source, std::string_view dest, int x, int y, int alpha,
                            std::optional<core::Rect> source_rect = std::nullopt,
                            uint32_t colour = 0, int tint_weight = 0);
  void DrawWithAlphaChannelInReal(std::string_view source, std::string_view dest, double x,
                                  double y, int alpha,
                                  std::optional<core::Rect> source_rect = std::nullopt,
                                  uint32_t colour = 0, int tint_weight = 0);
  // Each item tinted with its colour at weight 1 and drawn at its own alpha.
  void DrawList(std::string_view source, std::string_view dest, std::span<const DrawItem> items);

  // --- Rectangles, masks and whole-surface changes.
  void FillRectAlpha(std::string_view dest, core::Rect rect, uint32_t colour, int alpha);
  void ClearRect(std::string_view dest, core::Rect rect, uint8_t value);
  // dest = second + added, saturating per channel. No clip means the logical screen, no
  // rectangle the whole surface.
  void AddSurfaces(std::string_view dest, std::string_view added, std::string_view second,
                   std::optional<core::Rect> clip, std::optional<core::Rect> added_rect,
                   std::optional<core::Rect> dest_rect);
  void UniteAlpha(std::string_view source, std::string_view dest, int x, int y,
                  std::optional<core::Rect> source_rect, uint8_t strength);
  void ChangeHLS(std::string_view name, int hue, int lightness, int saturation);

  // --- BumpMap maps.
  // A bump map of empty entries.
  void CreateBump(const std::string& name, int width, int height);
  const BumpMap* FindBump(std::string_view name) const;
  void CopyBump(std::string_view source, std::string_view dest,
                std::optional<core::Rect> source_rect, int x, int y);
  void FillBump(std::string_view name, core::Rect rect, BumpEntry entry);
  void ClearBumpByMask(std::string_view bump, std::string_view picture, core::Rect rect);
  // On the bump layer "Bump": with an empty bump source, clears the picture's area (by its
  // mask when it has one); otherwise copies the bump source to (x, y).
  void DrawBumpMap(std::string_view picture, std::string_view bump_source, int x, int y);

  // --- Shaders.
  void AddShader(const std::string& name, const Picture& picture);
  // Every entry named "Shader*.png"; one that cannot be read is logged and skipped.
  void LoadAllShadersFromFolder(data::FileFolder& folder);
  const SurfaceShader* FindShader(std::string_view name) const;
  void DrawShader(std::string_view shader, std::string_view source, std::string_view dest,
                  std::optional<core::Rect> rect, int x, int y);

 private:
  [[noreturn]] void Raise(const std::string& text) const;
  void CreateSurface(Surface& surface) const;
  Surface* Drawable(std::string_view name);
  BumpMap* FindBumpForWrite(std::string_view name);
  void CopyRect(const Surface& source, Surface& dest, std::optional<core::Rect> source_rect, int x,
                int y);
  void BlendPicture(const Surface& source, Surface& dest, int x, int y, core::Rect rect,
                    const BlendParams& params, int clip_width, int clip_height);
  BlendParams MakeParams(int alpha, uint32_t colour, int tint_weight) const;
  void LogSkipped(const char* method, const std::string& file_name, const char* reason) const;
  bool DecodeAndAdd(const std::string& name, const std::string& file_name,
                    std::span<const uint8_t> bytes, bool png, const char* method);
  bool LoadFromFile(const std::string& name, const std::filesystem::path& dir,
                    const std::string& file_name, bool png, const char* method);
  bool LoadFromFolder(data::FileFolder& folder, const std::string& name,
                      const std::string& file_name, bool png, const char* method);
  // Loads a picture again by the last three letters of its file name: from the folder when it
  // holds it, otherwise from the program folder. False when neither has it.
  bool Reload(data::FileFolder& folder, const std::filesystem::path& program_dir,
              const std::string& name, const std::string& file_name);

  PixelLayout layout_;
  int screen_width_;
  int screen_height_;
  LogWriter log_;
  const RowKernels* kernels_;
  std::function<void(int)> on_progress_;
  std::vector<Surface> surfaces_;
  std::vector<BumpMap> bumps_;
  std::vector<SurfaceShader> shaders_;
};

}  // namespace sw::media
