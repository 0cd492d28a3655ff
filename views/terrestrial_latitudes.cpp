#include "views/views.h"

void terrestrial_latitudes_view() {}
