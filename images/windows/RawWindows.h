#pragma once
// The RAW development, RAW format and RAW adjustment windows, as far as the
// main window builds them at start, reads their settings and hands them the
// shortcuts file.

#include "images/windows/HDRRAWDevelopmentWindow.h"
#include "images/windows/RawformatWindow.h"
#include "images/windows/rawmodule/RawModule.h"
