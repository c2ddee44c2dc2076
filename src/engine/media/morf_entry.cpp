/*
 * Decides what one folder entry becomes when pictures are packed or unpacked, choosing by the
 * exact extension string from EntryExtension. Packing turns a "PNG" into a colour JPEG and a grey
 * mask. A "PnG" is packed as a mask alongside a JPEG already in the folder, whose bytes pass
 * through untouched. Unpacking joins each mask with its partner JPEG and drops the JPEG entries
 * themselves. Entries with no role are copied as borrowed spans of the source's bytes, so every
 * output depends on the source folder staying alive and unchanged.
 */
#include "engine/media/morf_entry.h"

#include <type_traits>

#include "engine/media/picture.h"
#include "engine/media/picture_split.h"

namespace sw::media {

namespace {

class EntryMorf {
 public:
  // name_ and bytes_ refer into the source folder, so an EntryMorf must not outlive it.
  EntryMorf(const data::FileFolder& source, size_t index)
      : source_(source),
        name_(source.Dir()[index].name),
        base_(EntryBase(name_)),
        tag_(source.Dir()[index].kind_tag),
        bytes_(source.Files()[index].stream.Bytes()) {}

  std::vector<MorfOutput> Unpack() {
    const std::string extension = EntryExtension(name_);
    // A mask entry joins with the colour entry of the same base, and the pair becomes one picture.
    if (extension == "_PNG") return Joined("._JPG", ".PNG");
    if (extension == "_PnG") return Joined("._jpg", ".PnG");
    // Colour parts produce nothing on their own, because their mask's entry already emits the
    // joined picture.
    if (extension == "_JPG" || extension == "_jpg") return {};
    if (extension == "_aim") return {Copy(base_ + ".aim", kAutoImageKindTag)};
    if (extension == "pNg") return {};
    return {Copy(name_, tag_)};
  }

  std::vector<MorfOutput> Pack(int quality) {
    const std::string extension = EntryExtension(name_);
    if (extension == "PNG") {
      SplitPicture split = Guarded([&] { return SplitPNG(bytes_, quality); });
      std::vector<MorfOutput> outputs;
      outputs.push_back(Made(base_ + "._JPG", std::move(split.jpeg)));
      outputs.push_back(Made(base_ + "._PNG", std::move(split.mask)));
      return outputs;
    }
    if (extension == "PnG") {
      // The colours stay in the JPEG they came in, never encoded twice.
      const std::span<const uint8_t> colours = Partner(".jpg");
      SplitPicture split = Guarded([&] { return SplitPNG(bytes_, quality); });
      std::vector<MorfOutput> outputs;
      outputs.push_back(Made(base_ + "._PnG", std::move(split.mask)));
      // The JPEG is borrowed as it stands; only the mask is newly made.
      outputs.push_back({base_ + "._jpg", kPictureKindTag, {}, colours});
      return outputs;
    }
    // A JPEG whose base also has a "PnG" entry was already emitted by that entry, so it is skipped
    // here.
    if (extension == "jpg" && IsColourPartOfPnG()) return {};
    if (extension == "aim") return {Copy(base_ + "._aim", kAutoImageKindTag)};
    if (extension == "pNg") return {};
    return {Copy(name_, tag_)};
  }

 private:
  std::span<const uint8_t> Partner(const std::string& extension) const {
    const int index = source_.IndexOfFile(base_ + extension);
    if (index < 0) throw MorfError("File " + base_ + extension + " does not exist!");
    return source_.Files()[static_cast<size_t>(index)].stream.Bytes();
  }

  bool IsColourPartOfPnG() const {
    const int index = source_.IndexOfFile(base_ + ".PnG");
    // The found entry's own extension must be exactly "PnG", not merely found by that name.
    return index >= 0 && EntryExtension(source_.Dir()[static_cast<size_t>(index)].name) == "PnG";
  }

  std::vector<MorfOutput> Joined(const std::string& partner_extension,
                                 const std::string& result_extension) {
    const std::span<const uint8_t> colours = Partner(partner_extension);
    std::vector<MorfOutput> outputs;
    outputs.push_back(
        Made(base_ + result_extension, Guarded([&] { return JoinJPGMask(colours, bytes_); })));
    return outputs;
  }

  template <typename Conversion>
  std::invoke_result_t<Conversion> Guarded(Conversion&& conversion) const {
    try {
      return conversion();
    } catch (const PictureError& error) {
      throw MorfError("Picture " + name_ + " is damaged: " + error.what());
    }
  }

  // Leaving made empty makes MorfOutput::Bytes return the borrowed source bytes.
  MorfOutput Copy(const std::string& name, uint16_t tag) const { return {name, tag, {}, bytes_}; }

  static MorfOutput Made(const std::string& name, std::vector<uint8_t> bytes) {
    return {name, kPictureKindTag, std::move(bytes), {}};
  }

  const data::FileFolder& source_;
  const std::string& name_;
  const std::string base_;
  const uint16_t tag_;
  const std::span<const uint8_t> bytes_;
};

}  // namespace

std::vector<MorfOutput> MorfEntry(const data::FileFolder& source, size_t index,
                                  MorfDirection direction, int quality) {
  EntryMorf entry(source, index);
  return direction == MorfDirection::kUnpack ? entry.Unpack() : entry.Pack(quality);
}

}  // namespace sw::media
