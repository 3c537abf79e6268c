/*
 * Implements the user services with Qt: message boxes, a save dialog and a print dialog opened
 * over the active window, the clipboard, the desktop's default applications, and throttled event
 * handling.
 */
#pragma once

#include "platform/Services.h"

#include <QElapsedTimer>

namespace plat {

// The real services: Qt message boxes, dialogs, clipboard and desktop.
class GuiServices final : public UserServices {
public:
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

private:
    // Time since yield() last handled events; it is invalid until the first call, so that call
    // always handles them.
    QElapsedTimer m_sinceEvents;
};

} // namespace plat
