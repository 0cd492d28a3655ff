// The signals that stop the desktop program from outside: SIGTERM, SIGINT and SIGHUP. SDL is told
// to leave them alone (it would make a close of the window of them, and the program would end
// with status 0); caught here, they end the run at its next wait or look at input, so that the
// keys of the run are saved, and then the program ends by the same signal, as the render tool
// does: 143, 130 and 129 to a shell.
#pragma once

// Takes the three signals, on a thread of its own; one that was ignored from the start (nohup, a
// background job) stays ignored. Before SDL or anything else starts a thread.
void catch_stop_signals();

// The signal caught, or 0 while none came.
int caught_stop_signal();

// Ends the program by the signal caught, as if it had not been caught; returns when none was.
void end_by_caught_signal();
