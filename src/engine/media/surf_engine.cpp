/*
 * SurfaceEngine keeps a list of named surfaces whose pixels are packed in the current PixelLayout,
 * with an optional one-byte-per-pixel alpha mask beside them. Pictures reach the list through a
 * size-capped file read, a PNG or JPEG decode and AddPicture, which packs each RGBA pixel and, for
 * PNGs, keeps the alpha as the mask. Read or decode failures are logged and skipped, while a
 * surface that cannot be allocated raises SurfEngineError. Lookups scan the list by name, and
 * Reinitialize or ReleaseSurfaces drop pixels but keep entries, so drawing calls skip those
 * surfaces until they are rebuilt.
 */
#include "engine/media/surf_engine.h"

#include "engine/core/string_functions.h"
#include "engine/media/picture_kind.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <system_error>

namespace sw::media {

namespace {

// Pictures on disk larger than this are not read at all.
constexpr std::uintmax_t kMaxPictureFileBytes = 64u << 20;

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // Any failure to get the size, including a missing file, is reported as an unreadable file.
  if (error) throw PictureError("cannot read " + path.string());
  // The size is checked against the 64 MiB cap before the buffer is allocated.
  if (size > kMaxPictureFileBytes) throw PictureError("file too large: " + path.string());
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A short or failed read throws, so a partly filled buffer is never returned.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
    throw PictureError("cannot read " + path.string());
  }
  return bytes;
}

}  // namespace

SurfaceEngine::SurfaceEngine(platform::PixelFormat format, int screen_width, int screen_height,
                             LogWriter log, const RowKernels& kernels)
    : layout_(PixelLayout::For(format)),
      screen_width_(screen_width),
      screen_height_(screen_height),
      log_(std::move(log)),
      kernels_(&kernels) {}

void SurfaceEngine::Reinitialize(platform::PixelFormat format) {
  // Pixels packed for the old layout are dropped before the layout changes. Names, masks and list
  // order remain.
  ReleaseSurfaces();
  layout_ = PixelLayout::For(format);
}

void SurfaceEngine::SetOnProgress(std::function<void(int percent)> on_progress) {
  on_progress_ = std::move(on_progress);
}

void SurfaceEngine::Raise(const std::string& text) const {
  // The text is logged before the throw, so callers that catch SurfEngineError need not log it
  // again.
  log_(text, "");
  throw SurfEngineError(text);
}

int SurfaceEngine::IndexOfSurface(std::string_view name) const {
  for (size_t i = 0; i < surfaces_.size(); ++i) {
    // This is a linear scan, and the first match wins. Nothing here rejects duplicate names, so a
    // later duplicate is never found by name.
    if (surfaces_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Surface* SurfaceEngine::FindSurface(std::string_view name) {
  const int index = IndexOfSurface(name);
  return index < 0 ? nullptr : &surfaces_[static_cast<size_t>(index)];
}

const Surface* SurfaceEngine::FindSurface(std::string_view name) const {
  const int index = IndexOfSurface(name);
  return index < 0 ? nullptr : &surfaces_[static_cast<size_t>(index)];
}

Surface* SurfaceEngine::Drawable(std::string_view name) {
  Surface* surface = FindSurface(name);
  // Surfaces whose pixels were released count as missing for drawing.
  return surface != nullptr && surface->HasPixels() ? surface : nullptr;
}

core::Rect SurfaceEngine::GetSurfaceRect(std::string_view name) const {
  const Surface* surface = FindSurface(name);
  if (surface == nullptr) return {};
  return {0, 0, surface->width, surface->height};
}

platform::FrameView SurfaceEngine::View(std::string_view name) const {
  const Surface* surface = FindSurface(name);
  if (surface == nullptr || !surface->HasPixels()) return {};
  // A 16-bit layout is reported as RGB565 and any other as XRGB8888.
  const auto format =
      layout_.bit_count == 16 ? platform::PixelFormat::kRgb565 : platform::PixelFormat::kXrgb8888;
  return {surface->pixels.data(), surface->width, surface->height, surface->pitch, format};
}

void SurfaceEngine::CreateSurface(Surface& surface) const {
  if (surface.width <= 0 || surface.height <= 0 || surface.width > kMaxPictureSide ||
      surface.height > kMaxPictureSide ||
      int64_t{surface.width} * surface.height > kMaxPicturePixels) {
    Raise("Exception Error in TSurfEngine.CreateSurface.");
  }
  // Rows have no padding: 640 pixels at 2 bytes give a pitch of 1280.
  surface.pitch = surface.width * layout_.BytesPerPixel();
  try {
    surface.pixels.assign(static_cast<size_t>(surface.pitch) * surface.height, 0);
  } catch (const std::bad_alloc&) {
    // An allocation failure becomes a logged SurfEngineError, like a bad size.
    Raise("Exception Error in TSurfEngine.CreateSurface.");
  }
}

void SurfaceEngine::CreateEmptySurface(const std::string& name, int width, int height) {
  Surface surface;
  surface.name = name;
  surface.width = width;
  surface.height = height;
  CreateSurface(surface);
  surfaces_.push_back(std::move(surface));
}

void SurfaceEngine::CreateWorkSurfaces() {
  for (const char* name : {kMemorySurface, kMemoryBufferAdd, kMemoryBufferAddLight, kBackground}) {
    CreateEmptySurface(name, screen_width_, screen_height_);
  }
  // Only the light layer gets a mask; the other three work surfaces have none.
  SetAlphaChannel(kMemoryBufferAddLight, 255);
}

void SurfaceEngine::AddPicture(const std::string& name, const std::string& file_name,
                               const Picture& picture, bool with_mask) {
  Surface surface;
  surface.name = name;
  surface.file_name = file_name;
  surface.width = picture.width;
  surface.height = picture.height;
  CreateSurface(surface);
  const int bytes = layout_.BytesPerPixel();
  for (int y = 0; y < picture.height; ++y) {
    uint8_t* row = surface.Row(y);
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* rgba = picture.Pixel(x, y);
      // Picture alpha is dropped here. Only the first BytesPerPixel bytes of the packed value are
      // written.
      const uint32_t pixel = layout_.Pack(rgba[0], rgba[1], rgba[2]);
      std::memcpy(row + x * bytes, &pixel, static_cast<size_t>(bytes));
    }
  }
  if (with_mask) {
    surface.alpha_pitch = picture.width;
    surface.alpha.resize(static_cast<size_t>(picture.width) * picture.height);
    // The mask pitch is the width, and each mask byte is byte 3 of the RGBA pixel.
    for (size_t i = 0; i < surface.alpha.size(); ++i) surface.alpha[i] = picture.rgba[i * 4 + 3];
  }
  surfaces_.push_back(std::move(surface));
}

void SurfaceEngine::LogSkipped(const char* method, const std::string& file_name,
                               const char* reason) const {
  log_(std::string("[TSurfEngine.") + method + "] Picture " + file_name + " skipped: " + reason,
       "");
}

bool SurfaceEngine::DecodeAndAdd(const std::string& name, const std::string& file_name,
                                 std::span<const uint8_t> bytes, bool png, const char* method) {
  try {
    // Only PNGs get a mask. Only PictureError is caught, so a SurfEngineError from CreateSurface
    // still propagates.
    AddPicture(name, file_name, png ? DecodePng(bytes) : DecodeJpeg(bytes), png);
    return true;
  } catch (const PictureError& error) {
    LogSkipped(method, file_name, error.what());
    return false;
  }
}

bool SurfaceEngine::LoadFromFile(const std::string& name, const std::filesystem::path& dir,
                                 const std::string& file_name, bool png, const char* method) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadWholeFile(dir / file_name);
  } catch (const PictureError& error) {
    // A read failure is logged under the same method name as a decode failure.
    LogSkipped(method, file_name, error.what());
    return false;
  }
  return DecodeAndAdd(name, file_name, bytes, png, method);
}

bool SurfaceEngine::LoadPNGFromFile(const std::string& name, const std::filesystem::path& dir,
                                    const std::string& file_name) {
  return LoadFromFile(name, dir, file_name, true, "LoadPNGFromFile");
}

bool SurfaceEngine::LoadJPGFromFile(const std::string& name, const std::filesystem::path& dir,
                                    const std::string& file_name) {
  return LoadFromFile(name, dir, file_name, false, "LoadJPGFromFile");
}

void SurfaceEngine::LoadLoosePictures(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // The error-code forms keep an unreadable folder or entry from throwing; such entries are simply
  // skipped.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    if (!entry.is_regular_file(error)) continue;
    const std::string name = entry.path().filename().string();
    const std::string kind = PictureKind(name);
    if (kind == "png" || kind == "jpg") names.push_back(name);
  }
  // Names are sorted byte-wise on their original spelling, which fixes the load order. Each
  // surface is named in lower case.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (PictureKind(name) == "png") {
      LoadPNGFromFile(core::AsciiLower(name), dir, name);
    } else {
      LoadJPGFromFile(core::AsciiLower(name), dir, name);
    }
  }
}

void SurfaceEngine::DeleteSurface(std::string_view name) {
  const int index = IndexOfSurface(name);
  // Erasing moves every later surface down one index, so indices kept for DrawSurfaceInd can then
  // point at other surfaces.
  if (index >= 0) surfaces_.erase(surfaces_.begin() + index);
}

void SurfaceEngine::SetAlphaChannel(std::string_view name, uint8_t value) {
  Surface* surface = FindSurface(name);
  if (surface == nullptr) return;
  // An existing mask keeps its alpha_pitch. Either way the mask is resized to width * height.
  if (!surface->HasMask()) surface->alpha_pitch = surface->width;
  surface->alpha.assign(static_cast<size_t>(surface->width) * surface->height, value);
}

void SurfaceEngine::FillAlphaChannel(std::string_view name, uint8_t value) {
  Surface* surface = FindSurface(name);
  if (surface == nullptr || !surface->HasMask()) return;
  std::fill(surface->alpha.begin(), surface->alpha.end(), value);
}

void SurfaceEngine::ReleaseSurfaces() {
  for (Surface& surface : surfaces_) {
    surface.pixels.clear();
    // shrink_to_fit asks for the capacity to be returned as well, not just the size.
    surface.pixels.shrink_to_fit();
  }
}

void SurfaceEngine::WriteSurfacesLog() const {
  int64_t total = 0;
  for (const Surface& surface : surfaces_) {
    // This counts 4 bytes per pixel whatever the layout, and leaves the mask out.
    const int64_t bytes = int64_t{surface.width} * surface.height * 4;
    log_(surface.name + " " + surface.file_name + " " + std::to_string(bytes), kCurrentSurfacesLog);
    total += bytes;
  }
  log_("Total surfaces size: " + std::to_string(total), kCurrentSurfacesLog);
}

// The source rectangle loses negative coordinates, a negative position counts as 0, a position
// beyond the logical screen draws nothing, and the copy ends inside the screen, the source and
// the destination.
void SurfaceEngine::CopyRect(const Surface& source, Surface& dest,
                             std::optional<core::Rect> source_rect, int x, int y) {
  // Screen 640, destination 640 wide, x = 600, source 100 wide: room_x = 40 and width = min(100,
  // 100, 0 + 40) - 0 = 40.
  core::Rect rect = source_rect.value_or(core::Rect{0, 0, source.width, source.height});
  rect.left = std::max(rect.left, 0);
  rect.top = std::max(rect.top, 0);
  x = std::max(x, 0);
  y = std::max(y, 0);
  const int room_x = std::min(screen_width_, dest.width) - x;
  const int room_y = std::min(screen_height_, dest.height) - y;
  const int width = std::min({rect.right, source.width, rect.left + room_x}) - rect.left;
  const int height = std::min({rect.bottom, source.height, rect.top + room_y}) - rect.top;
  if (width <= 0 || height <= 0) return;
  const int bytes = layout_.BytesPerPixel();
  const size_t row_bytes = static_cast<size_t>(width) * bytes;
  // Whole rows of surfaces without gaps between them are one block.
  if (row_bytes == static_cast<size_t>(source.pitch) && source.pitch == dest.pitch) {
    std::memmove(dest.Row(y), source.Row(rect.top), row_bytes * height);
    return;
  }
  // Within one surface a copy downwards walks the rows from the bottom.
  const bool upwards = &source == &dest && y > rect.top;
  for (int i = 0; i < height; ++i) {
    const int row = upwards ? height - 1 - i : i;
    std::memmove(dest.Row(y + row) + x * bytes, source.Row(rect.top + row) + rect.left * bytes,
                 row_bytes);
  }
}

void SurfaceEngine::DrawSurface(std::string_view source, std::string_view dest,
                                std::optional<core::Rect> source_rect, int x, int y) {
  const Surface* from = Drawable(source);
  Surface* to = Drawable(dest);
  // An unknown name or a surface without pixels makes the call do nothing, without any log entry.
  if (from == nullptr || to == nullptr) return;
  CopyRect(*from, *to, source_rect, x, y);
}

void SurfaceEngine::DrawSurfaceInd(int source, int dest, std::optional<core::Rect> source_rect,
                                   int x, int y) {
  const int count = static_cast<int>(surfaces_.size());
  // Out-of-range indices are ignored silently, like unknown names in DrawSurface.
  if (source < 0 || source >= count || dest < 0 || dest >= count) return;
  const Surface& from = surfaces_[static_cast<size_t>(source)];
  Surface& to = surfaces_[static_cast<size_t>(dest)];
  if (!from.HasPixels() || !to.HasPixels()) return;
  CopyRect(from, to, source_rect, x, y);
}

}  // namespace sw::media
