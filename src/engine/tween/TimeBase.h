#pragma once
namespace engine {

// The clock a tween or delayed call runs on. Game time stops at time scale 0; real time does not.
enum class TimeBase { Game, Real };

}  // namespace engine
