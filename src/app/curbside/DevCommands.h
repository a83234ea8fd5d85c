#pragma once
// The director's developer commands by their labels. Only --dev reaches them: the window's
// developer panel and --dev-command headless. The player never does.
#include <array>
#include <string>
#include <string_view>

namespace simulation {
class Coordinator;
}

namespace app {

inline constexpr std::array<std::string_view, 5> kDevCommandLabels = {
    "Add Chef", "Add Pedestrian", "Add Customer", "Add Counter", "Add Machine"};

bool IsDevCommand(std::string_view label);
// The labels quoted and comma-separated, for messages.
std::string DevCommandList();
// Runs the command on the director; false for an unknown label.
bool RunDevCommand(simulation::Coordinator& director, std::string_view label);

}  // namespace app
