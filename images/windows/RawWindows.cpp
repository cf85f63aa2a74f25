#include "images/windows/RawWindows.h"
