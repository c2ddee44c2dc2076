/*
 * Owns bytes in a heap array. A size of zero allocates nothing, so Data() is null and Bytes() and
 * Text() are empty.
 */
#include "engine/data/byte_buffer.h"

#include <algorithm>

namespace sw::data {

ByteBuffer::ByteBuffer(std::span<const uint8_t> bytes) : ByteBuffer(ForOverwrite(bytes.size())) {
  std::copy(bytes.begin(), bytes.end(), data_.get());
}

ByteBuffer ByteBuffer::ForOverwrite(size_t size) {
  ByteBuffer buffer;
  if (size > 0) buffer.data_ = std::make_unique_for_overwrite<uint8_t[]>(size);
  buffer.size_ = size;
  return buffer;
}

void ByteBuffer::Clear() {
  data_.reset();
  size_ = 0;
}

}  // namespace sw::data
