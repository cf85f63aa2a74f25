#include <gtest/gtest.h>

#if defined(MP_TEST_APP)
#include "app/HDRApplication.h"
#include "processing/HDRPresetsDockWidget.h"
#elif defined(MP_TEST_GUI)
#include <QApplication>
using TestApplication = QApplication; // widgets on the offscreen platform
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

// Sanitizer settings live in the test binaries themselves, so a test run by
// hand behaves as under CTest: allocation failures return null (the code
// under test handles them) and leaks are reported.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=1:allocator_may_return_null=1";
}
extern "C" const char *__tsan_default_options()
{
    return "allocator_may_return_null=1";
}
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
extern "C" const char *__lsan_default_suppressions()
{
    // Font and platform libraries keep caches for the life of the process.
    return "leak:libfontconfig\nleak:libdbus\n";
}

namespace testenv {
void setUpProcess();
void tearDownProcess();
} // namespace testenv

int main(int argc, char **argv)
{
    testenv::setUpProcess();
    int result = 0;
    {
#if defined(MP_TEST_APP)
        // The application's own object, with its busy filter and guarded
        // event delivery, as in the program.
        HDRApplication app(argc, argv, QString());
        // Most main-window tests use a data folder without presets: the
        // presets dock then stays empty instead of ending the process.
        HDRPresetsDockWidget::SetNoPresetsHandler([] {});
#else
        TestApplication app(argc, argv);
#endif
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    testenv::tearDownProcess();
    return result;
}
