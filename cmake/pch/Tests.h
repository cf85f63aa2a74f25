// The library headers (see Library.h) and the test frameworks, compiled once
// per test executable.
#include "Library.h"

#include <gtest/gtest.h>

#if __has_include(<QTest>)
#include <QSignalSpy>
#include <QTest>
#endif
