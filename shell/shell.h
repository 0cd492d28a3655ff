// Start-up, the main menu, the exit confirmation and the tilt setting.
#pragma once

#include <string>

// Start-up and the menu loop; ends only through end_program.
[[noreturn]] void run_program();

void draw_menu();
std::string wait_menu_key();
void confirm_exit();
void ask_tilt();
