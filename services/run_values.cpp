#include "services/run_values.h"

// Set at start-up by run_program(), which every run begins with.
float tilt = 0;
float pi = 0;
