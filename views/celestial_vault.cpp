#include "views/views.h"

void celestial_vault_view() {}
