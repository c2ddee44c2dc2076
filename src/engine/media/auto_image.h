// Auto-image scripts: pictures composed from other pictures of the folder, one operation a
// line. A line is known by the tag text it holds and carries its own attributes (name="value"):
//   <AutoImage name="Result" autosize="false" width="64" height="64">
//   <AddImage name="Star.PNG" left="0" top="0" srcrect="l,t,r,b" color="255" colorvalue="128"
//             alfa="255" Rotate="45"/>
//   <FlipImageHorizontal/>  <FlipImageVertical/>
//   <ImageHueChange hue="20" saturation="0" lightness="-10"/>
//   <RotateImage x="32" y="32" angle="90"/>  <ScaleImage width="32" height="32"/>
//   <CropImage left="0" top="0" width="16" height="16"/>
// Other lines are ignored. Numbers are decimal ("$" marks hexadecimal); a colour holds red in
// bits 0..7, green in 8..15, blue in 16..23; the source rectangle is inclusive.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/media/picture.h"

namespace sw::media {

// The bytes of a PNG or JPEG picture of the folder, or nullopt when it has none of that name.
using PictureSource =
    std::function<std::optional<std::span<const uint8_t>>(const std::string& name)>;

struct AutoImageResult {
  std::string name;  // the script's result name; empty when it gives none
  Picture picture;
};

// Throws PictureError: "File " + name + " does not exist in File Folder!" for a missing
// picture, or a text naming the script for a canvas that cannot be made.
AutoImageResult RunAutoImage(std::string_view script, const PictureSource& pictures);

}  // namespace sw::media
