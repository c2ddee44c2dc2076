// Bump maps: displacement fields written by the interface as its windows and buttons change.
#include <algorithm>
#include <utility>

#include "engine/media/picture_clip.h"
#include "engine/media/surf_engine.h"

namespace sw::media {

void SurfaceEngine::CreateBump(const std::string& name, int width, int height) {
  // Each side must be positive and at most kMaxPictureSide, and the area at most
  // kMaxPicturePixels. The area is computed in 64 bits so it cannot overflow. A failed check goes
  // to Raise.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      int64_t{width} * height > kMaxPicturePixels) {
    Raise("[TSurfEngine.CreateBump] Bad size of bump map " + name);
  }
  // Every entry starts as the default BumpEntry, which is empty. Names are not checked for
  // duplicates, so lookups find the first map with a given name.
  bumps_.push_back(
      {name, width, height, std::vector<BumpEntry>(static_cast<size_t>(width) * height)});
}

const BumpMap* SurfaceEngine::FindBump(std::string_view name) const {
  // Linear search: the first map with the name wins, and no match gives nullptr.
  for (const BumpMap& bump : bumps_) {
    if (bump.name == name) return &bump;
  }
  return nullptr;
}

BumpMap* SurfaceEngine::FindBumpForWrite(std::string_view name) {
  // Reuses the const search and drops const from its result; the map found lives in bumps_, which
  // this non-const member may change.
  return const_cast<BumpMap*>(std::as_const(*this).FindBump(name));
}

void SurfaceEngine::CopyBump(std::string_view source, std::string_view dest,
                             std::optional<core::Rect> source_rect, int x, int y) {
  const BumpMap* from = FindBump(source);
  BumpMap* to = FindBumpForWrite(dest);
  if (from == nullptr || to == nullptr) return;
  const core::Rect rect = source_rect.value_or(core::Rect{0, 0, from->width, from->height});
  const auto clip = ClipPicture(rect, x, y, from->width, from->height, to->width, to->height);
  if (!clip) return;
  for (int row = 0; row < clip->height; ++row) {
    for (int col = 0; col < clip->width; ++col) {
      const BumpEntry entry = from->At(clip->source_x + col, clip->source_y + row);
      // Empty source entries are skipped, so the destination keeps its own value there and the
      // copy behaves like one through a transparent mask.
      if (!entry.Empty()) to->At(clip->dest_x + col, clip->dest_y + row) = entry;
    }
  }
}

void SurfaceEngine::FillBump(std::string_view name, core::Rect rect, BumpEntry entry) {
  BumpMap* bump = FindBumpForWrite(name);
  if (bump == nullptr) return;
  // Right and bottom are exclusive and stop at the map's edges; a negative top or left starts at
  // 0.
  const int right = std::min(rect.right, bump->width);
  const int bottom = std::min(rect.bottom, bump->height);
  for (int y = std::max(rect.top, 0); y < bottom; ++y) {
    for (int x = std::max(rect.left, 0); x < right; ++x) bump->At(x, y) = entry;
  }
}

// The mask is laid on the rectangle from its top-left corner; where the picture shows, the
// bump map becomes flat.
void SurfaceEngine::ClearBumpByMask(std::string_view bump_name, std::string_view picture,
                                    core::Rect rect) {
  BumpMap* bump = FindBumpForWrite(bump_name);
  const Surface* mask = FindSurface(picture);
  if (bump == nullptr || mask == nullptr || !mask->HasMask()) return;
  const core::Rect mask_rect{0, 0, rect.Width(), rect.Height()};
  const auto clip = ClipPicture(mask_rect, rect.left, rect.top, mask->width, mask->height,
                                bump->width, bump->height);
  if (!clip) return;
  for (int row = 0; row < clip->height; ++row) {
    const uint8_t* alpha = mask->MaskRow(clip->source_y + row) + clip->source_x;
    for (int col = 0; col < clip->width; ++col) {
      // Mask values above 10 count as showing; fainter values leave the entry untouched.
      if (alpha[col] > 10) bump->At(clip->dest_x + col, clip->dest_y + row) = BumpEntry{0, 0};
    }
  }
}

void SurfaceEngine::DrawBumpMap(std::string_view picture, std::string_view bump_source, int x,
                                int y) {
  // A named bump source is copied whole into kBumpLayer at x, y, and the picture is ignored.
  // Otherwise the picture's area is made flat, through its mask when it has one or as a full
  // rectangle when it has none.
  if (!bump_source.empty()) {
    CopyBump(bump_source, kBumpLayer, std::nullopt, x, y);
    return;
  }
  const Surface* surface = FindSurface(picture);
  if (surface == nullptr) return;
  const core::Rect area{x, y, x + surface->width, y + surface->height};
  if (surface->HasMask()) {
    ClearBumpByMask(kBumpLayer, picture, area);
  } else {
    FillBump(kBumpLayer, area, BumpEntry{0, 0});
  }
}

}  // namespace sw::media
