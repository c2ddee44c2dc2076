// Bytes held in memory, such as one archive entry read whole and handed to a parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace sw::data {

class ByteBuffer {
 public:
  ByteBuffer() = default;
  explicit ByteBuffer(std::span<const uint8_t> bytes);

  // Room for `size` bytes that the caller fills at once; the content starts undefined, so a
  // large read is not preceded by clearing the memory it overwrites.
  static ByteBuffer ForOverwrite(size_t size);

  uint8_t* Data() { return data_.get(); }
  size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  std::span<const uint8_t> Bytes() const { return {data_.get(), size_}; }
  std::string_view Text() const { return {reinterpret_cast<const char*>(data_.get()), size_}; }
  void Clear();

 private:
  std::unique_ptr<uint8_t[]> data_;
  size_t size_ = 0;
};

// Text viewed as bytes, for handing a string to the archive.
inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace sw::data
