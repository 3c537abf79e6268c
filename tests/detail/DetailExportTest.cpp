// Export of the detail text: UTF-8, byte for byte, atomic, and a clear
// message when the file cannot be written; the save dialog's folder.
#include "detail/DetailExport.h"
#include "platform/GuiServices.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString kText = QStringLiteral("Da\tA\tCapitale\n16/02/2021\t31/03/2021\t10.000,00 \u20ac è");

TEST(DetailExport, WritesTheTextAsUtf8ByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dettaglio.txt"));
    EXPECT_EQ(detail::writeDetailFile(path, kText), QString());
    EXPECT_EQ(readAll(path), kText.toUtf8());
    EXPECT_FALSE(readAll(path).endsWith('\n'));
}

TEST(DetailExport, ReplacesAnExistingFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Dettaglio.txt"));
    writeFile(path, QByteArray(4096, 'x'));
    EXPECT_EQ(detail::writeDetailFile(path, QStringLiteral("breve")), QString());
    EXPECT_EQ(readAll(path), QByteArray("breve"));
}

// Tests run as root, which ignores permissions: these paths cannot be created
// by anyone.
TEST(DetailExport, UnwritablePlaceIsToldAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("un file"));
    writeFile(regular, QByteArray("contenuto"));
    const QString insideFile = regular + QStringLiteral("/Dettaglio.txt");
    const QString missingFolder = dir.filePath(QStringLiteral("manca/Dettaglio.txt"));
    for (const QString& path : {insideFile, missingFolder}) {
        SCOPED_TRACE(path.toStdString());
        const QString error = detail::writeDetailFile(path, kText);
        EXPECT_EQ(error, QStringLiteral("Non riesco a registrare il dettaglio nel file ") + path
                             + QStringLiteral("."));
        EXPECT_FALSE(QFile::exists(path));
    }
    EXPECT_EQ(readAll(regular), QByteArray("contenuto"));
    // Nothing half-written was left beside the target either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("un file")});
}

class ScopedEnv {
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

TEST(DetailExport, SaveDialogOpensInDocumentsOrElseHome)
{
    QTemporaryDir home;
    ScopedEnv h("HOME", home.path().toLocal8Bit());
    ScopedEnv c("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    EXPECT_EQ(detail::exportFolder(), QDir::homePath());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(detail::exportFolder(), home.filePath(QStringLiteral("Documents")));
}

TEST(DetailExport, ANameWithoutExtensionGetsTheTextOne)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/dati/prova", "/dati/prova.txt"},
        {"/dati/prova.", "/dati/prova.txt"},
        {"/dati/prova.txt", "/dati/prova.txt"},
        {"/dati/prova.csv", "/dati/prova.csv"},
        {"/dati/prova.TSV", "/dati/prova.TSV"},
        {"/dati/archivio.2024", "/dati/archivio.2024"},
        {"/dati.2024/prova", "/dati.2024/prova.txt"},
        // A case's name: its dot is no extension's.
        {"/dati/Rossi c. Bianchi", "/dati/Rossi c. Bianchi.txt"},
        {"/dati/Rossi c.Bianchi", "/dati/Rossi c.Bianchi.txt"},
        {"/dati/Relazione v.2 bis", "/dati/Relazione v.2 bis.txt"},
        {"", ""},
    };
    for (const auto& [typed, saved] : cases)
        EXPECT_EQ(detail::withExportExtension(QString::fromLatin1(typed)), QString::fromLatin1(saved))
            << typed;
}

// The real save dialog hands back a name that names an existing file without
// asking about it: the export asks about the file it really writes, which
// may be that name with ".txt" added.
TEST(DetailExport, TheSaveDialogAsksNothingAboutAnExistingFile)
{
    QTemporaryDir folder;
    writeFile(folder.filePath(QStringLiteral("prova")), QByteArray("altro file"));
    plat::GuiServices gui;
    QStringList questions;
    bool dialogShown = false;
    // Every step runs inside the dialog's own loop, one after the other; the
    // guard drops any step still waiting once the test is over.
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            if (modal)
                modal->close();
            return;
        }
        dialogShown = true;
        dialog->selectFile(QStringLiteral("prova"));
        // A question of the dialog's own would open inside accept(): it is
        // noted and answered No, which leaves the dialog open to be cancelled.
        QTimer::singleShot(0, &guard, [&questions] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                questions << box->text();
                box->reject();
            }
        });
        // QFileDialog's own accept(), reached as the dialog's OK button does.
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible())
            dialog->reject();
    });
    const QString chosen = gui.saveFileName(folder.path(), QStringLiteral("Dettaglio.txt"),
                                            detail::exportFilter());
    EXPECT_TRUE(dialogShown);
    EXPECT_EQ(questions, QStringList());
    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("prova")));
}

TEST(DetailExport, FilterIsTheTextDocumentType)
{
    EXPECT_EQ(detail::exportFilter(), QStringLiteral("Documenti di testo (*.txt)"));
    EXPECT_EQ(detail::exportSuggestedName(), QStringLiteral("Dettaglio.txt"));
}

} // namespace
