#include "platform/GuiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QUrl>

namespace plat {

namespace {
// Some messages separate their lines with a carriage return, which a Qt label
// does not break on.
QString withLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
bool usable(const QWidget* w) { return w && w->isVisible(); }

// Right after a dialog closes no window is active for a moment; a message box
// without a parent would then open away from the program. A window that has
// been closed is hidden until Qt deletes it: it is never chosen.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget(); usable(w))
        return w;
    if (QWidget* w = QApplication::activeWindow(); usable(w))
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (usable(w) && qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

// Every dialog below lives on the heap and is watched through a QPointer.
// Its parent can be closed and deleted inside the dialog's own event loop (a
// close request from the desktop, a window closed with WA_DeleteOnClose),
// taking the dialog with it; a dialog on the stack would then be freed twice.
// A dialog that went away that way counts as cancelled.
template <class Dialog> int runDialog(const QPointer<Dialog>& dialog)
{
    const int result = dialog->exec();
    return dialog ? result : QDialog::Rejected;
}

} // namespace

void GuiServices::message(const QString& text)
{
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Plosenda"),
                                                withLineBreaks(text), QMessageBox::Ok, dialogParent());
    runDialog(box);
    delete box;
}

bool GuiServices::askYesNo(const QString& title, const QString& text)
{
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, title, withLineBreaks(text),
                                                QMessageBox::NoButton, dialogParent());
    QPushButton* yes = box->addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    runDialog(box);
    const bool answer = box && box->clickedButton() == yes;
    delete box;
    return answer;
}

void GuiServices::beep() { QApplication::beep(); }

void GuiServices::yield()
{
    // Loops yield once per pass, thousands of times in a long calculation;
    // handling events costs a system call each time, so it is done only when
    // a screen refresh could be due. Input is never handled here.
    if (!m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= 15) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        m_sinceEvents.start();
    }
}

void GuiServices::quit(int status) { QCoreApplication::exit(status); }

bool GuiServices::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString GuiServices::saveFileName(const QString& folder, const QString& suggestedName,
                                  const QString& filter)
{
    QPointer<QFileDialog> dialog = new QFileDialog(dialogParent(), QStringLiteral("Registra col nome"),
                                                   QDir(folder).filePath(suggestedName), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Its own question would be about the name as typed, which may not be
    // the file written: the caller asks about the right one.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    QString path;
    if (runDialog(dialog) == QDialog::Accepted)
        path = dialog->selectedFiles().value(0);
    delete dialog;
    return path;
}

bool GuiServices::printDialog(QPrinter& printer, int pageCount)
{
    QPointer<QPrintDialog> dialog = new QPrintDialog(&printer, dialogParent());
    if (pageCount > 0)
        dialog->setMinMax(1, pageCount);
    const bool accepted = runDialog(dialog) == QDialog::Accepted;
    delete dialog;
    return accepted;
}

void GuiServices::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QDate GuiServices::today() { return QDate::currentDate(); }

} // namespace plat
