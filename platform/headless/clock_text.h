// The time of day at which a headless run's clock starts, as written on a command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// "HH:MM:SS" as microseconds since midnight.
std::optional<std::int64_t> parse_clock(const std::string& clock);
