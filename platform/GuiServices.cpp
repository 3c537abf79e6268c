#include "platform/GuiServices.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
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
// Right after a dialog closes no window is active for a moment; a message box
// without a parent would then open away from the program.
QWidget* dialogParent()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

} // namespace

void GuiServices::message(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Plosenda"), withLineBreaks(text), QMessageBox::Ok,
                    dialogParent());
    box.exec();
}

bool GuiServices::askYesNo(const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, title, withLineBreaks(text), QMessageBox::NoButton,
                    dialogParent());
    QPushButton* yes = box.addButton(QStringLiteral("Sì"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.exec();
    return box.clickedButton() == yes;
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
    return QFileDialog::getSaveFileName(dialogParent(), QStringLiteral("Registra col nome"),
                                        QDir(folder).filePath(suggestedName), filter);
}

bool GuiServices::printDialog(QPrinter& printer, int pageCount)
{
    QPrintDialog dialog(&printer);
    if (pageCount > 0)
        dialog.setMinMax(1, pageCount);
    return dialog.exec() == QDialog::Accepted;
}

void GuiServices::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QDate GuiServices::today() { return QDate::currentDate(); }

} // namespace plat
