/*
 * Upload doubles the store until the data fits; Create must come first.
 */
#include "platform/gl/StreamBuffer.h"

namespace platform::gl {

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &buffer); }

void StreamBuffer::Create() { glGenBuffers(1, &buffer); }

bool StreamBuffer::Upload(const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  bool grew = false;
  if (bytes > capacity) {
    // A fresh buffer asked for 5000 bytes gets 8192. Starting from 0 would never end the doubling.
    size_t size = capacity > 0 ? capacity : 4096;
    while (size < bytes) size *= 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(size), nullptr, GL_DYNAMIC_DRAW);
    capacity = size;
    grew = true;
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
  return grew;
}

}  // namespace platform::gl
