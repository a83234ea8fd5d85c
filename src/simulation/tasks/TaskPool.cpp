// Task's allocator: free lists of 16-byte size classes per thread, filled from slabs that are
// never returned (tasks are small and their number is bounded by the agents). Under
// AddressSanitizer every task is an ordinary heap block, so a freed task stays detectable.
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "simulation/tasks/Task.h"
#include "simulation/tasks/TaskPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define CURBSIDE_TASK_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CURBSIDE_TASK_POOL 0
#endif
#endif
#ifndef CURBSIDE_TASK_POOL
#define CURBSIDE_TASK_POOL 1
#endif

namespace simulation {

#if CURBSIDE_TASK_POOL
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 16;  // blocks up to 256 bytes; larger tasks use the heap
constexpr std::size_t kSlabBytes = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct FreeLists {
  FreeBlock* heads[kClasses] = {};
};

thread_local FreeLists freeLists;
thread_local TaskSpares* currentSpares = nullptr;

void PushFree(void* block, std::size_t sizeClass) {
  FreeBlock*& head = freeLists.heads[sizeClass];
  head = new (block) FreeBlock{head};
}

// Slabs stay reachable for the life of the program: a task may be freed by a static's
// destructor after any pool object would have gone.
std::byte* NewSlab() {
  static std::mutex mutex;
  static auto* slabs = new std::vector<std::byte*>();
  auto* slab = static_cast<std::byte*>(::operator new(kSlabBytes, std::align_val_t{kGrain}));
  const std::lock_guard<std::mutex> lock(mutex);
  slabs->push_back(slab);
  return slab;
}

FreeBlock* Refill(std::size_t sizeClass) {
  const std::size_t blockBytes = (sizeClass + 1) * kGrain;
  std::byte* slab = NewSlab();
  FreeBlock* head = nullptr;
  // Linked from the end, so blocks are handed out in address order.
  for (std::size_t offset = kSlabBytes / blockBytes * blockBytes; offset >= blockBytes;) {
    offset -= blockBytes;
    auto* block = new (slab + offset) FreeBlock{head};
    head = block;
  }
  return head;
}

}  // namespace

void* Task::operator new(std::size_t size) {
  if (size == 0 || size > kGrain * kClasses) return ::operator new(size);
  const std::size_t sizeClass = (size - 1) / kGrain;
  if (TaskSpares* spares = currentSpares) {
    for (int i = 0; i < spares->count; ++i) {
      if (spares->sizeClasses[i] != sizeClass) continue;
      void* block = spares->blocks[i];
      --spares->count;
      spares->blocks[i] = spares->blocks[spares->count];
      spares->sizeClasses[i] = spares->sizeClasses[spares->count];
      return block;
    }
  }
  FreeBlock*& head = freeLists.heads[sizeClass];
  if (head == nullptr) head = Refill(sizeClass);
  FreeBlock* block = head;
  head = block->next;
  return block;
}

void Task::operator delete(void* block, std::size_t size) {
  if (block == nullptr) return;
  if (size == 0 || size > kGrain * kClasses) {
    ::operator delete(block);
    return;
  }
  const std::size_t sizeClass = (size - 1) / kGrain;
  if (TaskSpares* spares = currentSpares; spares != nullptr && spares->count < TaskSpares::kCapacity) {
    spares->blocks[spares->count] = block;
    spares->sizeClasses[spares->count] = static_cast<uint8_t>(sizeClass);
    ++spares->count;
    return;
  }
  PushFree(block, sizeClass);
}

TaskSpares::~TaskSpares() {
  for (int i = 0; i < count; ++i) PushFree(blocks[i], sizeClasses[i]);
  count = 0;
}

TaskSpareScope::TaskSpareScope(TaskSpares& spares) : previous(currentSpares) {
  currentSpares = &spares;
}
TaskSpareScope::~TaskSpareScope() { currentSpares = previous; }

#else

void* Task::operator new(std::size_t size) { return ::operator new(size); }
void Task::operator delete(void* block, std::size_t) { ::operator delete(block); }

TaskSpares::~TaskSpares() = default;
TaskSpareScope::TaskSpareScope(TaskSpares&) : previous(nullptr) {}
TaskSpareScope::~TaskSpareScope() = default;

#endif

}  // namespace simulation
