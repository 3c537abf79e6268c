#pragma once

// Brings the application up in its fixed order, runs the event loop and
// returns the exit status.
int plosendaMain(int argc, char** argv);

// Puts the user's databases in place before anything reads them, and tells
// the user once, in one message, when the data folder could not be made or
// filled. The program goes on either way: what is missing is reported again
// by each use that needs it.
void prepareDataFolder();
