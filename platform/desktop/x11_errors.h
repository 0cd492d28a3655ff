// X protocol errors that must not end the program.
//
// While it sleeps for events, SDL wakes itself with an event sent to the program's window over a
// second connection to the X server. When the program ends, that event may reach the server just
// after the window was destroyed over the first connection: the server answers with BadWindow,
// and Xlib's default handler, on reading that answer as SDL closes its connections, prints it and
// ends the program with status 1 although it was ending normally (now and then, on a loaded
// machine). An event sent to a window that is gone has nobody to read it, so that error alone is
// dropped; every other error goes on to the handler that was there before.
#pragma once

// Installs the handler for the whole process, before SDL's video starts: SDL chains its own handler
// to the one it finds and puts that back before it closes its connections, which is when the
// error is read. Calling it again changes nothing.
void forgive_events_sent_to_gone_windows();
