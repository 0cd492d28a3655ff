// Formatting of a number through a template of "#"s, as print_using prints it.
#pragma once

#include <string>
#include <string_view>

// The template with its field replaced by the value. The field is a run of "#"s with at most one
// "." (the "#"s after it give the decimals), optionally led by a "+" that always shows the sign
// directly before the first digit; without it a negative value's "-" takes a digit position.
// Leading positions not needed are blanks; a value below 1 gets "0" before the point when a
// position is free. Decimals are rounded half away from zero on the exact value; the sign is that
// of the unrounded value. A number too wide for the field is printed whole after a "%". The other
// characters of the template stand as they are; without a field the value follows the template.
std::string format_using(std::string_view format, float value);
