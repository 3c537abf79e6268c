/*
 * Implements the user services for tests: every call is added to the log, and each answer comes
 * from a field the test set beforehand instead of from a dialog. message, askYesNo, saveFileName
 * and printDialog also run the duringDialog hook inside a nested event loop of their own, standing
 * in for the dialog's loop. recorder() creates a single global instance the first time it is
 * called and installs it as the program's services. ServicesEnvironment installs that instance
 * when the test program starts and removes it at the end.
 */
#include "tests/support/RecordingServices.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace testsupport {

void RecordingServices::runDuringDialog()
{
    if (!duringDialog)
        return;
    // The hook is copied so that it keeps running even if it resets or replaces duringDialog on
    // the recorder.
    const std::function<void()> action = duringDialog;
    QEventLoop loop;
    // The timer uses the loop as its context and fires only once exec() is running. The quit is
    // queued one more turn, so events posted by the action are handled inside this loop before
    // exec() returns.
    QTimer::singleShot(0, &loop, [&loop, action] {
        action();
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
}

void RecordingServices::message(const QString& text)
{
    log << QStringLiteral("MSG: ") + text;
    messages << text;
    runDuringDialog();
}

bool RecordingServices::askYesNo(const QString& title, const QString& text)
{
    log << QStringLiteral("ASK: ") + title + QLatin1Char('|') + text;
    // whileAsking runs before the duringDialog hook and only for questions; message boxes never
    // call it.
    if (whileAsking)
        whileAsking();
    runDuringDialog();
    // Once the queue is empty, every further question is answered No.
    if (yesNoAnswers.empty())
        return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

void RecordingServices::beep()
{
    log << QStringLiteral("BEEP");
    ++beeps;
}

void RecordingServices::yield()
{
    ++yields;
    // User input is left out, so events the test sends are not handled while the program yields.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void RecordingServices::quit(int status)
{
    log << QStringLiteral("QUIT: ") + QString::number(status);
    quitStatus = status;
}

bool RecordingServices::openDocument(const QString& path)
{
    log << QStringLiteral("OPEN: ") + path;
    return openDocumentResult;
}

QString RecordingServices::saveFileName(const QString& folder, const QString& suggestedName,
                                        const QString& filter)
{
    log << QStringLiteral("SAVE: ") + folder + QLatin1Char('|') + suggestedName + QLatin1Char('|') + filter;
    runDuringDialog();
    return saveAnswer;
}

bool RecordingServices::printDialog(QPrinter& printer, int pageCount)
{
    log << QStringLiteral("PRINT");
    printPageCount = pageCount;
    runDuringDialog();
    return onPrint ? onPrint(printer) : false;
}

void RecordingServices::setClipboardText(const QString& text)
{
    log << QStringLiteral("CLIP");
    clipboard = text;
}

QDate RecordingServices::today() { return todayValue; }

void RecordingServices::clear()
{
    log.clear();
    messages.clear();
    beeps = 0;
    yields = 0;
    quitStatus = -1;
    clipboard.clear();
    yesNoAnswers.clear();
    whileAsking = nullptr;
    saveAnswer.clear();
    onPrint = nullptr;
    duringDialog = nullptr;
    printPageCount = -1;
    openDocumentResult = true;
    // Every field goes back to the value it has in the header, so each test starts from the same
    // answers.
    todayValue = QDate(2024, 3, 15);
}

namespace {
RecordingServices* g_recorder = nullptr;
}

RecordingServices& recorder()
{
    // Created on the first call and never deleted; ServicesEnvironment::TearDown only uninstalls
    // it.
    if (!g_recorder) {
        g_recorder = new RecordingServices;
        plat::setServices(g_recorder);
    }
    return *g_recorder;
}

void ServicesEnvironment::SetUp() { recorder(); }

// Uninstalls the recorder without deleting it; a later recorder() call returns the same instance
// without installing it again.
void ServicesEnvironment::TearDown() { plat::setServices(nullptr); }

} // namespace testsupport
