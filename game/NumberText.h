#pragma once

#include <string>

namespace game {

// The text of a score or lives value: decimal digits, a leading "-" when negative, nothing else
// ("0", "3", "18", "-1"). Values beyond 15 digits, which a game never reaches, fall back to the
// general format with 15 significant digits.
std::string NumberText(double value);

} // namespace game
