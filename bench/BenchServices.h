#pragma once

// The services the hand-run benchmarks install: nobody answers a dialog, a
// message is printed rather than shown, and every yield handles the pending
// events as the application does. A benchmark overrides what it needs.
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDate>
#include <QEventLoop>
#include <QString>

#include <cstdio>

namespace bench {

class Services : public plat::UserServices {
public:
    void message(const QString& text) override { std::fprintf(stderr, "messaggio: %s\n", qPrintable(text)); }
    bool askYesNo(const QString&, const QString&) override { return false; }
    void beep() override {}
    void yield() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
    void quit(int) override {}
    bool openDocument(const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter&, int) override { return false; }
    void setClipboardText(const QString&) override {}
    QDate today() override { return QDate::currentDate(); }
};

} // namespace bench
