#pragma once
// A GL buffer refilled every frame that keeps its storage: it grows (to the next power of two
// of what was asked) and never shrinks, and a frame that fits rewrites it in place. A fresh
// store per frame costs the driver an allocation and page faults; reuse costs nothing.
#include <cstddef>

#include "platform/gl/GlHeaders.h"

namespace platform::gl {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Create();
  GLuint Id() const { return buffer; }
  // Binds it to GL_ARRAY_BUFFER and writes `bytes` from the start; true when its storage had
  // to grow for them.
  bool Upload(const void* data, size_t bytes);

 private:
  GLuint buffer = 0;
  size_t capacity = 0;
};

}  // namespace platform::gl
