/*
 * Holds the process-wide services that services() returns. They start as a silent implementation
 * that shows nothing, answers "No" and handles events only when an application object exists;
 * setServices() replaces them.
 */
#include "platform/Services.h"

#include <QCoreApplication>

namespace plat {
namespace {

// Answers without any dialog: used until the application installs the real
// services, and by command-line tools.
class SilentServices final : public UserServices {
public:
    void message(const QString&) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    void beep() override {}
    void yield() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    void quit(int status) override
    {
        if (QCoreApplication::instance())
            QCoreApplication::exit(status);
    }
    bool openDocument(const QString&) override { return false; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    bool printDialog(QPrinter&, int) override { return false; }
    void setClipboardText(const QString&) override {}
    QDate today() override { return QDate::currentDate(); }
};

SilentServices g_silent;
UserServices* g_current = &g_silent;

} // namespace

UserServices& services() { return *g_current; }

UserServices* setServices(UserServices* s)
{
    // The silent default comes back as nullptr, so passing the returned value to setServices()
    // restores whatever was there before.
    UserServices* previous = g_current == &g_silent ? nullptr : g_current;
    // Null falls back to the silent default, so services() never dereferences a null pointer.
    g_current = s ? s : &g_silent;
    return previous;
}

} // namespace plat
