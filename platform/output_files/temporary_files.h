// The temporary files that output files are being written under, kept where a signal handler can
// reach them: a run stopped by SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1 or SIGALRM removes them
// before it ends, instead of leaving hidden half-written files behind.
#pragma once

#include <signal.h>

// Makes a temporary file as mkstemp does, from a name ending in "XXXXXX", and notes it: it is
// removed if one of those signals comes before it is forgotten. The signals are held while it is
// made, so none comes between the file's making and its noting. A path too long to note, or one
// more than can be noted at once, is simply not removed then.
int make_temporary_file(char* name_template);
// Forgets it again: it was renamed into place or removed.
void forget_temporary_file(const char* path);

// Holds those signals while it lives: one that comes meanwhile is acted on once it ends, so that
// what is done in its life is done whole.
class StoppingSignalsHeld {
  public:
    StoppingSignalsHeld();
    StoppingSignalsHeld(const StoppingSignalsHeld&) = delete;
    StoppingSignalsHeld& operator=(const StoppingSignalsHeld&) = delete;
    ~StoppingSignalsHeld();

  private:
    sigset_t m_before;
};

// From now on, those signals remove every noted file and then end the program as the signal
// itself would, so that its exit status still tells which signal it was.
void remove_temporary_files_on_signals();
