#include "editors/EditorWindows.h"
