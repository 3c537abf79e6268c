#pragma once

#include "platform/Services.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Records what the program shows to the user and answers its questions, so a
// test reads what was said instead of waiting on a dialog.
class RecordingServices : public plat::UserServices {
public:
    // What happened, in order: "MSG: <text>", "ASK: <title>|<text>", "BEEP",
    // "OPEN: <path>", "SAVE: <folder>|<name>|<filter>", "PRINT", "CLIP", "QUIT: <n>".
    QStringList log;
    QStringList messages;        // texts of message boxes only
    int beeps = 0;
    int yields = 0;
    int quitStatus = -1;
    QString clipboard;

    // Answers: the next askYesNo answers pop from the front (default No).
    std::deque<bool> yesNoAnswers;
    // Called while a question is open, before it is answered: what another
    // program does meanwhile. Questions only and once each, unlike
    // duringDialog below, so a refusal shown afterwards does not repeat it.
    std::function<void()> whileAsking;
    // Path answered by the save dialog (empty: cancelled).
    QString saveAnswer;
    // Called by printDialog; return false to cancel. Default: cancel.
    std::function<bool(QPrinter&)> onPrint;
    // Page count the last print dialog was given.
    int printPageCount = -1;
    bool openDocumentResult = true;
    QDate todayValue = QDate(2024, 3, 15);
    // Run while a message box, question, save or print dialog is open, inside
    // a real nested event loop as the dialog's own: what it closes with
    // Qt::WA_DeleteOnClose is deleted before the dialog answers.
    std::function<void()> duringDialog;

    void message(const QString& text) override;
    bool askYesNo(const QString& title, const QString& text) override;
    void beep() override;
    void yield() override;
    void quit(int status) override;
    bool openDocument(const QString& path) override;
    QString saveFileName(const QString& folder, const QString& suggestedName,
                         const QString& filter) override;
    bool printDialog(QPrinter& printer, int pageCount) override;
    void setClipboardText(const QString& text) override;
    QDate today() override;

    void clear();

private:
    void runDuringDialog();
};

// The recorder installed for the whole test run.
RecordingServices& recorder();

// Installs a fresh recorder before every test program run and clears it at
// the start of each test through RecorderTest.
class ServicesEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// Base fixture: clears the recorder before each test.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override { recorder().clear(); }
    RecordingServices& rec() { return recorder(); }
};

} // namespace testsupport
