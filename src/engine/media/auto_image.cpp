/*
 * Runs a line-based picture script in which each line is matched by the tag it contains and runs
 * one operation on a single canvas. An AutoImage line names the result and either fixes the canvas
 * size or leaves it to the first AddImage. AddImage fetches a named picture through the caller's
 * source, decodes it, may cut, tint and turn it, and blends it onto the canvas. Flip, hue, rotate,
 * scale and crop lines act on the whole canvas and are ignored until one exists. Finish hands back
 * the name and canvas.
 */
#include "engine/media/auto_image.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "engine/core/string_functions.h"
#include "engine/media/hls.h"
#include "engine/media/picture_kind.h"
#include "engine/media/pixel_ops.h"

namespace sw::media {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The value of name="value" in the line; the name stands after a blank, any letter case.
std::optional<std::string_view> Attribute(std::string_view line, std::string_view name) {
  // Matching is done on a lowered copy, but positions are read back in the original line, so the
  // value keeps its own letter case.
  const std::string lowered_line = core::AsciiLower(line);
  const std::string key = core::AsciiLower(name) + "=\"";
  for (size_t at = lowered_line.find(key); at != std::string::npos;
       at = lowered_line.find(key, at + 1)) {
    // The name must follow a blank, so a search for "name" does not match "srcname".
    if (at == 0 || !IsSpace(line[at - 1])) continue;
    const size_t start = at + key.size();
    const size_t end = line.find('"', start);
    // A value whose closing quote is missing gives no value, even if the name occurs again later.
    if (end == std::string_view::npos) return std::nullopt;
    return line.substr(start, end - start);
  }
  return std::nullopt;
}

std::optional<int64_t> ParseInteger(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  int64_t value = 0;
  int base = 10;
  // A leading '$' reads the rest as hexadecimal: "$FF" is 255. Surrounding blanks are dropped, but
  // the whole rest must be a number, so "12px" or "+5" give nothing.
  if (!text.empty() && text.front() == '$') {
    text.remove_prefix(1);
    base = 16;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Integer attributes that are absent or not numbers take their default; values are held to a
// range no picture operation can overflow with.
int IntAttribute(std::string_view line, std::string_view name, int fallback) {
  const auto text = Attribute(line, name);
  const auto value = text ? ParseInteger(*text) : std::nullopt;
  if (!value) return fallback;
  // Held to plus or minus 2^24 (16777216).
  return static_cast<int>(std::clamp<int64_t>(*value, -(int64_t{1} << 24), int64_t{1} << 24));
}

double DoubleAttribute(std::string_view line, std::string_view name) {
  const auto text = Attribute(line, name);
  if (!text) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (error != std::errc() || !std::isfinite(value)) return 0;
  // The result is folded into (-360, 360) with its sign kept: 370 gives 10, -370 gives -10, and
  // 360 gives 0. Text that fails to parse, or is not finite, gives 0, while trailing text after a
  // number is ignored: "45deg" gives 45.
  return std::fmod(value, 360.0);
}

int Div255(int value) {
  // Division by 255 rounded to nearest: 127 gives 0 and 128 gives 1.
  return (value + 127) / 255;
}

// Paints src over the canvas pixel, src already weighted by its opacity.
void BlendOver(uint8_t* dst, const uint8_t* src, int alpha) {
  // Source-over with straight alpha. The source's share is its alpha scaled by the layer opacity,
  // and the destination keeps what remains; colour is their weighted mean. For example, opaque
  // source at alfa 128 over an opaque pixel gives sa 128, da 127 and out_a 255. Since sa > 0 here,
  // out_a is never 0.
  const int sa = Div255(src[3] * alpha);
  if (sa == 0) return;
  const int da = Div255(dst[3] * (255 - sa));
  const int out_a = sa + da;
  for (int c = 0; c < 3; ++c) {
    dst[c] = static_cast<uint8_t>((src[c] * sa + dst[c] * da + out_a / 2) / out_a);
  }
  dst[3] = static_cast<uint8_t>(out_a);
}

// Bilinear sample at (x, y) in pixel units (pixel centres at +0.5), outside is transparent.
// Weighted by alpha so transparent neighbours lend no colour.
std::array<uint8_t, 4> Sample(const Picture& picture, double x, double y) {
  // Shifting by half a pixel puts integer coordinates between pixel centres, so (1.0, 0.5) blends
  // pixels 0 and 1 equally.
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  double sum[4] = {0, 0, 0, 0};
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
      // The four weights sum to 1. Neighbours outside the picture are skipped, so alpha fades
      // toward edges while colour does not.
      const double weight = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const uint8_t* p = picture.Pixel(px, py);
      const double a = p[3] * weight;
      for (int c = 0; c < 3; ++c) sum[c] += p[c] * a;
      sum[3] += a;
    }
  }
  std::array<uint8_t, 4> out{0, 0, 0, 0};
  // A point with no opaque neighbour is fully transparent.
  if (sum[3] <= 0) return out;
  for (int c = 0; c < 3; ++c) {
    // Colour is the alpha-weighted sum divided by the total alpha weight, and alpha is that weight
    // itself.
    out[c] = static_cast<uint8_t>(std::clamp(std::lround(sum[c] / sum[3]), 0L, 255L));
  }
  out[3] = static_cast<uint8_t>(std::clamp(std::lround(sum[3]), 0L, 255L));
  return out;
}

// The picture turned by `degrees` (clockwise on screen) about (cx, cy), on a canvas of the
// given size whose origin lies at (offset_x, offset_y) of the picture's own coordinates.
Picture Rotated(const Picture& picture, double degrees, double cx, double cy, int width, int height,
                double offset_x, double offset_y) {
  Picture out = BlankPicture(width, height);
  const double radians = degrees * std::numbers::pi / 180;
  const double cosine = std::cos(radians), sine = std::sin(radians);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each output pixel centre is mapped back into the picture with TurnInPlane's formula about
      // (cx, cy) and sampled there.
      const double dx = x + 0.5 + offset_x - cx, dy = y + 0.5 + offset_y - cy;
      const auto s = Sample(picture, cx + cosine * dx + sine * dy, cy - sine * dx + cosine * dy);
      std::copy(s.begin(), s.end(), out.Pixel(x, y));
    }
  }
  return out;
}

// The part of the picture inside the inclusive rectangle, cut to the picture.
Picture Part(const Picture& picture, std::string_view rect_text) {
  // The rectangle defaults to the whole picture. Fewer than four fields, or any field that is not
  // an integer, returns the picture uncut.
  std::array<int, 4> rect{0, 0, picture.width - 1, picture.height - 1};
  size_t field = 0;
  for (size_t start = 0; field < 4 && start <= rect_text.size(); ++field) {
    const size_t comma = std::min(rect_text.find(',', start), rect_text.size());
    const auto value = ParseInteger(rect_text.substr(start, comma - start));
    if (!value) return picture;
    // Each field is held to -1..kMaxPictureSide before it is cut to the picture.
    rect[field] = static_cast<int>(std::clamp<int64_t>(*value, -1, kMaxPictureSide));
    start = comma + 1;
  }
  if (field != 4) return picture;
  // The rectangle is cut to the picture: on a 100 x 50 picture, "10,10,200,20" gives columns
  // 10..99 and rows 10..20, a 90 x 11 part. A rectangle left empty by the cut throws.
  const int left = std::max(rect[0], 0), top = std::max(rect[1], 0);
  const int right = std::min(rect[2], picture.width - 1);
  const int bottom = std::min(rect[3], picture.height - 1);
  if (right < left || bottom < top) throw PictureError("[TPNGMorf.AddImage] Empty srcrect");
  Picture part = BlankPicture(right - left + 1, bottom - top + 1);
  for (int y = 0; y < part.height; ++y) {
    std::copy_n(picture.Pixel(left, top + y), static_cast<size_t>(part.width) * 4,
                part.Pixel(0, y));
  }
  return part;
}

Picture DecodeAny(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G'};
  // Bytes that start with the PNG signature are decoded as PNG; all others go to the JPEG decoder.
  if (bytes.size() >= 4 && std::equal(kPngSignature, kPngSignature + 4, bytes.begin())) {
    return DecodePng(bytes);
  }
  return DecodeJpeg(bytes);
}

class AutoImage {
 public:
  explicit AutoImage(const PictureSource& pictures) : pictures_(pictures) {}

  // A line runs at most one operation, the first whose tag it contains in this order; lines with
  // none are ignored. Tag names match case-sensitively, unlike attribute names.
  void Run(std::string_view line) {
    if (line.find("<AutoImage ") != std::string_view::npos) {
      Start(line);
    } else if (line.find("<AddImage ") != std::string_view::npos) {
      Add(line);
    } else if (line.find("<FlipImageHorizontal/>") != std::string_view::npos) {
      Flip(true);
    } else if (line.find("<FlipImageVertical/>") != std::string_view::npos) {
      Flip(false);
    } else if (line.find("<ImageHueChange ") != std::string_view::npos) {
      HueChange(line);
    } else if (line.find("<RotateImage ") != std::string_view::npos) {
      Rotate(line);
    } else if (line.find("<ScaleImage ") != std::string_view::npos) {
      Scale(line);
    } else if (line.find("<CropImage ") != std::string_view::npos) {
      Crop(line);
    }
  }

  AutoImageResult Finish() {
    // A script draws no picture when it has no AutoImage line, or when it is autosized and adds no
    // image.
    if (!canvas_) throw PictureError("[TPNGMorf.AutoImage] The script draws no picture");
    // The canvas is moved out, so Finish is meant to be called once.
    return {name_, std::move(*canvas_)};
  }

 private:
  void Start(std::string_view line) {
    name_ = std::string(Attribute(line, "name").value_or(""));
    const auto autosize = Attribute(line, "autosize");
    // Autosize is on only for the value "true" in any case. Without it the canvas takes width and
    // height, which default to 0.
    autosize_ = autosize && core::AsciiLower(*autosize) == "true";
    // A later AutoImage line throws away the canvas drawn so far.
    canvas_.reset();
    if (!autosize_) {
      canvas_ = BlankPicture(IntAttribute(line, "width", 0), IntAttribute(line, "height", 0));
    }
  }

  void Add(std::string_view line) {
    const std::string name(Attribute(line, "name").value_or(""));
    const auto bytes = pictures_(name);
    // The source gives no bytes for an unknown name, and that fails the whole script.
    if (!bytes) throw PictureError("File " + name + " does not exist in File Folder!");
    Picture picture = DecodeAny(*bytes);
    // The part is cut before tinting and turning, so they act only on the part.
    if (const auto rect = Attribute(line, "srcrect")) picture = Part(picture, *rect);
    const int weight = std::clamp(IntAttribute(line, "colorvalue", 0), 0, 255);
    if (weight != 0) {
      const auto colour = static_cast<uint32_t>(IntAttribute(line, "color", 0));
      for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        for (int c = 0; c < 3; ++c) {
          // Byte c of the colour tints channel c, so the low byte goes to red: with colorvalue
          // 255, $0000FF tints red with 255 and green and blue with 0.
          const int tint = static_cast<int>((colour >> (8 * c)) & 0xFF);
          picture.rgba[i + c] =
              static_cast<uint8_t>(pixel_ops::TintChannel(picture.rgba[i + c], tint, weight));
        }
      }
    }
    int left = IntAttribute(line, "left", 0), top = IntAttribute(line, "top", 0);
    const double degrees = DoubleAttribute(line, "Rotate");
    if (degrees != 0) {
      // Turned about its centre on a canvas that holds all of it; the centre stays in place.
      const double radians = degrees * std::numbers::pi / 180;
      const double c = std::fabs(std::cos(radians)), s = std::fabs(std::sin(radians));
      // This is the bounding box of the turned picture. At 90 degrees, 100 x 50 becomes 50 x 100,
      // and the - 1e-9 keeps rounding noise from adding a pixel.
      const int width = static_cast<int>(std::ceil(picture.width * c + picture.height * s - 1e-9));
      const int height = static_cast<int>(std::ceil(picture.width * s + picture.height * c - 1e-9));
      // A negative offset means the box grew on that side. For 100 x 50 at 90 degrees, offset_x is
      // 25 and offset_y is -25, and the picture moves by those amounts, so its centre stays at
      // (left + 50, top + 25).
      const double offset_x = (picture.width - width) / 2.0;
      const double offset_y = (picture.height - height) / 2.0;
      picture = Rotated(picture, degrees, picture.width / 2.0, picture.height / 2.0, width, height,
                        offset_x, offset_y);
      // Half-pixel offsets round down: -0.5 moves the picture by -1.
      left += static_cast<int>(std::floor(offset_x));
      top += static_cast<int>(std::floor(offset_y));
    }
    if (!canvas_) {
      // An autosized canvas takes its size from the first picture and where it goes.
      canvas_ = BlankPicture(std::max(left, 0) + picture.width, std::max(top, 0) + picture.height);
    }
    // Layer opacity: the default 255 is opaque, and values are held to 0..255.
    const int alpha = std::clamp(IntAttribute(line, "alfa", 255), 0, 255);
    // Both loops start at the first row or column on the canvas and stop at its edge, so only the
    // overlap is blended.
    for (int y = std::max(0, -top); y < picture.height && top + y < canvas_->height; ++y) {
      for (int x = std::max(0, -left); x < picture.width && left + x < canvas_->width; ++x) {
        BlendOver(canvas_->Pixel(left + x, top + y), picture.Pixel(x, y), alpha);
      }
    }
  }

  void Flip(bool horizontal) {
    if (!canvas_) return;
    Picture& p = *canvas_;
    if (horizontal) {
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width / 2; ++x) {
          // Only the left half swaps with its mirror, so an odd width leaves the middle column in
          // place.
          std::swap_ranges(p.Pixel(x, y), p.Pixel(x, y) + 4, p.Pixel(p.width - 1 - x, y));
        }
      }
    } else {
      const size_t stride = static_cast<size_t>(p.width) * 4;
      for (int y = 0; y < p.height / 2; ++y) {
        // Whole rows swap with their mirror, top half with bottom half.
        std::swap_ranges(p.Pixel(0, y), p.Pixel(0, y) + stride, p.Pixel(0, p.height - 1 - y));
      }
    }
  }

  void HueChange(std::string_view line) {
    if (!canvas_) return;
    const int hue = IntAttribute(line, "hue", 0);
    const int saturation = IntAttribute(line, "saturation", 0);
    const int lightness = IntAttribute(line, "lightness", 0);
    for (size_t i = 0; i < canvas_->rgba.size(); i += 4) {
      uint8_t* p = canvas_->rgba.data() + i;
      // Alpha is left as it is. ShiftHls takes lightness before saturation.
      const Rgb shifted = ShiftHls({p[0], p[1], p[2]}, hue, lightness, saturation);
      p[0] = static_cast<uint8_t>(shifted.red);
      p[1] = static_cast<uint8_t>(shifted.green);
      p[2] = static_cast<uint8_t>(shifted.blue);
    }
  }

  void Rotate(std::string_view line) {
    if (!canvas_) return;
    // The whole canvas turns about the integer point (x, y) and keeps its size, so corners that
    // turn outside are lost and uncovered pixels are sampled as transparent.
    canvas_ = Rotated(*canvas_, DoubleAttribute(line, "angle"), IntAttribute(line, "x", 0),
                      IntAttribute(line, "y", 0), canvas_->width, canvas_->height, 0, 0);
  }

  void Scale(std::string_view line) {
    if (!canvas_) return;
    const Picture& source = *canvas_;
    Picture scaled = BlankPicture(IntAttribute(line, "width", 0), IntAttribute(line, "height", 0));
    // Source pixels per target pixel: 200 wide scaled to 100 gives sx = 2, and target column 0
    // samples at 1.0, between source columns 0 and 1.
    const double sx = static_cast<double>(source.width) / scaled.width;
    const double sy = static_cast<double>(source.height) / scaled.height;
    for (int y = 0; y < scaled.height; ++y) {
      for (int x = 0; x < scaled.width; ++x) {
        // Edge pixels sample inside the picture, so the border does not fade.
        const double fx = std::clamp((x + 0.5) * sx, 0.5, source.width - 0.5);
        const double fy = std::clamp((y + 0.5) * sy, 0.5, source.height - 0.5);
        const auto s = Sample(source, fx, fy);
        std::copy(s.begin(), s.end(), scaled.Pixel(x, y));
      }
    }
    canvas_ = std::move(scaled);
  }

  void Crop(std::string_view line) {
    if (!canvas_) return;
    // The window may reach past the canvas or start at negative coordinates; target pixels with no
    // canvas pixel behind them keep BlankPicture's contents.
    const int left = IntAttribute(line, "left", 0), top = IntAttribute(line, "top", 0);
    Picture cropped = BlankPicture(IntAttribute(line, "width", 0), IntAttribute(line, "height", 0));
    for (int y = 0; y < cropped.height; ++y) {
      for (int x = 0; x < cropped.width; ++x) {
        const int sx = left + x, sy = top + y;
        if (sx < 0 || sy < 0 || sx >= canvas_->width || sy >= canvas_->height) continue;
        std::copy_n(canvas_->Pixel(sx, sy), 4, cropped.Pixel(x, y));
      }
    }
    canvas_ = std::move(cropped);
  }

  const PictureSource& pictures_;
  std::string name_;
  bool autosize_ = true;
  std::optional<Picture> canvas_;
};

}  // namespace

AutoImageResult RunAutoImage(std::string_view script, const PictureSource& pictures) {
  AutoImage image(pictures);
  while (!script.empty()) {
    // Lines end at '\n'; a trailing '\r' stays on the line, but tags and quoted values are still
    // found.
    const size_t end = std::min(script.find('\n'), script.size());
    image.Run(script.substr(0, end));
    // The min keeps a last line without a newline from moving past the end.
    script.remove_prefix(std::min(end + 1, script.size()));
  }
  return image.Finish();
}

}  // namespace sw::media
