#include "views/views.h"

void solar_paths_view() {}
