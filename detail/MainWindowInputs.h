#pragma once

#include "detail/DetailInputs.h"

class Window1;

// Reads what the detail report needs of the main window, at the moment it is
// needed: the member of every control set is that of the current tab.
DetailInputs readDetailInputs(const Window1& w);
