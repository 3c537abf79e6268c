#pragma once

// Brings the application up in its fixed order, runs the event loop and
// returns the exit status.
int plosendaMain(int argc, char** argv);
