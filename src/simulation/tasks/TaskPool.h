#pragma once
// Where task blocks come from (TaskPool.cpp). Beside the per-thread free lists, each runner
// keeps a few spare blocks of its own: while it steps, the tasks it frees go to its spares and
// the tasks made come from them, so an agent's list keeps living in the same few blocks lap
// after lap, next to its neighbours', instead of scattering over the pool.
#include <cstddef>
#include <cstdint>

namespace simulation {

struct TaskSpares {
  static constexpr int kCapacity = 8;
  void* blocks[kCapacity] = {};
  uint8_t sizeClasses[kCapacity] = {};
  int count = 0;

  TaskSpares() = default;
  TaskSpares(const TaskSpares&) = delete;
  TaskSpares& operator=(const TaskSpares&) = delete;
  // Back to the thread's free lists.
  ~TaskSpares();
};

// Routes this thread's task allocations through `spares` for the life of the scope.
class TaskSpareScope {
 public:
  explicit TaskSpareScope(TaskSpares& spares);
  ~TaskSpareScope();
  TaskSpareScope(const TaskSpareScope&) = delete;
  TaskSpareScope& operator=(const TaskSpareScope&) = delete;

 private:
  TaskSpares* previous;
};

}  // namespace simulation
