// Export of the detail text: UTF-8, byte for byte, atomic, and a clear
// message when the file cannot be written; the save dialog's folder.
#include "detail/DetailExport.h"
#include "platform/GuiServices.h"
#include "tests/detail/DetailTestHelpers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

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

// The sentence says what stands in the way. The first paths cannot be
// written by anyone; a file or a folder without write permission stops other
// users only, as the superuser ignores permissions.
TEST(DetailExport, UnwritablePlaceIsToldAndLeavesNoFile)
{
    QTemporaryDir dir;
    const QString regular = dir.filePath(QStringLiteral("un file"));
    writeFile(regular, QByteArray("contenuto"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella")));
    const QString readOnly = dir.filePath(QStringLiteral("sola lettura.txt"));
    writeFile(readOnly, QByteArray("da non toccare"));
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    const QString locked = dir.filePath(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("chiusa")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool superuser = ::geteuid() == 0;
    const struct {
        QString path;
        QString why;
        bool needsPermissions;
    } cases[] = {
        {regular + QStringLiteral("/Dettaglio.txt"), regular + QStringLiteral(" è un file, non una cartella"),
         false},
        {dir.filePath(QStringLiteral("manca/Dettaglio.txt")),
         QStringLiteral("la cartella ") + dir.filePath(QStringLiteral("manca"))
             + QStringLiteral(" non esiste"),
         false},
        {dir.filePath(QStringLiteral("cartella")),
         dir.filePath(QStringLiteral("cartella")) + QStringLiteral(" è una cartella"), false},
        {readOnly, QStringLiteral("il file ") + readOnly + QStringLiteral(" non si può scrivere"), true},
        {locked + QStringLiteral("/Dettaglio.txt"),
         QStringLiteral("nella cartella ") + locked + QStringLiteral(" non si possono creare file"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.needsPermissions && superuser)
            continue;
        const QString error = detail::writeDetailFile(c.path, kText);
        EXPECT_EQ(error, QStringLiteral("Non riesco a registrare il dettaglio nel file ") + c.path
                             + QStringLiteral(": ") + c.why + QStringLiteral("."));
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    EXPECT_EQ(readAll(regular), QByteArray("contenuto"));
    EXPECT_EQ(readAll(readOnly), QByteArray("da non toccare"));
    EXPECT_TRUE(QDir(locked).isEmpty());
    // Nothing half-written was left beside the targets either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("sola lettura.txt"), QStringLiteral("un file")}));
}

// The disk fills up while the detail is written: with no room at all, and
// with room for part of it, which cuts the text in the middle of a row. An
// existing file keeps every byte, a new one is not left behind, and the user
// is told why.
TEST(DetailExport, AFullDiskKeepsTheOldFileAndSaysSo)
{
    QString text;
    for (int row = 0; row < 200; ++row)
        text += QStringLiteral("16/02/2021\t31/03/2021\t10.000,00\t2,50 %\t%1\t0,00\t136,30\t136,30\n")
                    .arg(row);
    const QByteArray old = QByteArray("relazione di ieri\n").repeated(60);
    for (const rlim_t room : {rlim_t{0}, rlim_t{4096}}) {
        for (const bool existing : {true, false}) {
            SCOPED_TRACE(std::to_string(room) + (existing ? " bytes, over a file" : " bytes, new file"));
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("D.txt"));
            if (existing)
                writeFile(path, old);
            QString error;
            {
                detailtest::FullDisk full(room);
                error = detail::writeDetailFile(path, text);
            }
            EXPECT_EQ(error, QStringLiteral("Non riesco a registrare il dettaglio nel file ") + path
                                 + QStringLiteral(": il disco è pieno."));
            if (existing)
                EXPECT_EQ(readAll(path), old);
            else
                EXPECT_FALSE(QFileInfo::exists(path));
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                      existing ? QStringList{QStringLiteral("D.txt")} : QStringList());
        }
    }
}

// A pipe or a device takes no document: the export refuses it before writing
// anything, and leaves it what it was.
TEST(DetailExport, APipeIsNoFileToExportTo)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("coda"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(detail::writeDetailFile(pipe, kText),
              QStringLiteral("Non riesco a registrare il dettaglio nel file ") + pipe
                  + QStringLiteral(": ") + pipe + QStringLiteral(" non è un file ordinario."));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("coda")});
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
