#pragma once
// The developer commands by their labels: the director's, and the truck's on truck levels.
// Only --dev reaches them: the window's developer panel and --dev-command headless. The player
// never does. The truck's labels repeat two of the director's, so on the command line they
// carry a prefix ("Truck: Add Chef"); the panel shows them plain, under a "Truck" heading.
#include <array>
#include <string>
#include <string_view>

namespace engine {
class World;
}
namespace simulation {
class Coordinator;
}

namespace app {

inline constexpr std::array<std::string_view, 5> kDevCommandLabels = {
    "Add Chef", "Add Pedestrian", "Add Customer", "Add Counter", "Add Machine"};
inline constexpr std::array<std::string_view, 3> kTruckCommandLabels = {"Update Money", "Add Chef",
                                                                        "Add Customer"};
inline constexpr std::string_view kTruckCommandPrefix = "Truck: ";

// A name the command line accepts: a director label, or a truck label with its prefix.
bool IsDevCommand(std::string_view name);
// The accepted names quoted and comma-separated, for messages.
std::string DevCommandList();
// Runs the command on the director; false for an unknown label.
bool RunDevCommand(simulation::Coordinator& director, std::string_view label);
// Runs a truck command (its label, no prefix) on the level's truck. A level without one logs
// one error line and nothing happens. false for an unknown label.
bool RunTruckCommand(engine::World& world, std::string_view label);
// Runs a command by its command-line name on the level of `world`, whose director is given.
bool RunNamedDevCommand(engine::World& world, simulation::Coordinator& director,
                        std::string_view name);

}  // namespace app
