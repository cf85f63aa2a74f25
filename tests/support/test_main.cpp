#include <gtest/gtest.h>

#if defined(MP_TEST_APP)
#include "app/HDRApplication.h"
#include "app/HDRMainWindow.h"
#include "processing/HDRPostProcessingDockWidget.h"
#include "processing/HDRPresetsDockWidget.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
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

#if defined(MP_TEST_APP)
// Every main window builds the post-processing dock, whose full operator
// catalogue costs seconds per window in the sanitizer build. The
// application tests build many windows and test the catalogue's own
// behaviour elsewhere, so their windows read a catalogue of the first few
// operators, written into the test's temporary folder.
static QString s_smallCatalogue;
static void useSmallOperatorCatalogue()
{
    QFile full(QStringLiteral(":/operators/PPOperators.xml"));
    QDomDocument doc;
    if (!full.open(QIODevice::ReadOnly) || !doc.setContent(&full))
        return;
    const QDomNodeList ops = doc.documentElement().elementsByTagName(QStringLiteral("operator"));
    for (int n = ops.size() - 1; n >= 6; --n)
        ops.at(n).parentNode().removeChild(ops.at(n));
    const QString path = QDir::temp().filePath(QStringLiteral("mp_test_PPOperators_%1.xml").arg(QCoreApplication::applicationPid()));
    QFile small(path);
    if (!small.open(QIODevice::WriteOnly) || small.write(doc.toByteArray()) < 0)
        return;
    HDRPostProcessingDockWidget::Host().builtInCatalogue = path;
    s_smallCatalogue = path;
}
#endif

int main(int argc, char **argv)
{
    testenv::setUpProcess();
    int result = 0;
    {
#if defined(MP_TEST_APP)
        // The application's own object, with its busy filter and guarded
        // event delivery, as in the program.
        HDRApplication app(argc, argv, QString());
        useSmallOperatorCatalogue();
        // Most main-window tests use a data folder without presets: the
        // presets dock then stays empty instead of ending the process.
        HDRPresetsDockWidget::SetNoPresetsHandler([] {});
        // Resets of changed work ask whether to save it; tests that do not
        // answer themselves answer "Nein" instead of waiting on a box.
        HDRMainWindow::SetSaveQuestionHandler([](bool) { return 0; });
#else
        TestApplication app(argc, argv);
#endif
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
#if defined(MP_TEST_APP)
        if (!s_smallCatalogue.isEmpty())
            QFile::remove(s_smallCatalogue);
#endif
    }
    testenv::tearDownProcess();
    return result;
}
