// The three drawings the menu calls. Each expects a cleared screen and returns to the menu.
#pragma once

void terrestrial_latitudes_view();
void celestial_vault_view();
void solar_paths_view();
