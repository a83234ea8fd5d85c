#pragma once
// Checks shared by the tween calls: a bad argument becomes a safe value, with an error line
// naming the call.
namespace engine {

// seconds, or 0 when it is negative or not a finite number.
float CheckedSeconds(float seconds, const char* operation, const char* what);
// A loop count of 1 or more, or -1 for endless; anything else plays once.
int CheckedLoops(int count, const char* operation);

}  // namespace engine
