// Start-up pieces of the application: the data folder, the read-me command,
// the export file type and the about window.
#include "tests/mainwindow/MainWindowFixture.h"

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/Info.h"
#include "app/Startup.h"
#include "engine/RatePeriods.h"
#include "platform/DataPaths.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The build's share folder. supply() copies files from it, and TheBuildShipsTheReadMeAndThePicture
// reads it directly.
const QString kSuppliedDir = QStringLiteral(PLOSENDA_SHARE_DIR);

// A resources folder of our own for one test.
class ResourcesTest : public testsupport::RecorderTest {
protected:
    // Each test starts with an empty temporary supplied folder and no picture kept from an earlier
    // test. The version is fixed at 2.3.4, so the about window's version line reads "Versione
    // 2.3.4".
    void SetUp() override
    {
        RecorderTest::SetUp();
        plat::DataPaths::setSuppliedFolder(resources.path());
        forgetInfoPlosenda();
        QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    }
    void TearDown() override
    {
        if (Info* info = Info::existing())
            info->close();
        // Delivers pending deferred deletions, so a window closed here is gone and
        // Info::existing() is null for the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        forgetInfoPlosenda();
        // Clears the supplied folder and version, so later tests do not see this fixture's
        // temporary folder.
        plat::DataPaths::setSuppliedFolder(QString());
        QCoreApplication::setApplicationVersion(QString());
    }
    // Copies one file from the build's folder into the temporary one. Because this helper returns
    // void, a failing ASSERT_TRUE ends only the helper, not the test.
    void supply(const QString& name)
    {
        ASSERT_TRUE(QFile::copy(QDir(kSuppliedDir).filePath(name), resources.filePath(name)));
    }
    // Looks a label up by object name. Callers dereference the result at once, so the label must
    // exist.
    static QLabel* part(Info* info, const char* name)
    {
        return info->findChild<QLabel*>(QString::fromUtf8(name));
    }
    static void closeInfo()
    {
        Info::existing()->findChild<QPushButton*>(QStringLiteral("PushButton1"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir resources;
    // Built with the fixture, before SetUp sets the supplied folder, so the folder is only
    // consulted when an action runs.
    App app;
};

TEST_F(ResourcesTest, ReadMeIsOpenedWhenPresentAndPassedOverSilentlyWhenNot)
{
    // The action returns false whether or not the read-me exists, so the recorder's log is what
    // tells the two cases apart.
    EXPECT_FALSE(app._HelpPlosendaLeggimi_Action());
    EXPECT_TRUE(rec().log.isEmpty());

    supply(App::readMeFileName);
    EXPECT_FALSE(app._HelpPlosendaLeggimi_Action());
    // An opening is logged as "OPEN: " followed by the full path inside the temporary folder.
    EXPECT_EQ(rec().log, QStringList{QStringLiteral("OPEN: ") + resources.filePath(App::readMeFileName)});
}

TEST_F(ResourcesTest, ReadMeThatNoProgramCanOpenIsReported)
{
    supply(App::readMeFileName);
    // Makes the recorder report that no program could open the document, which produces the
    // message naming the file and RTF.
    rec().openDocumentResult = false;
    EXPECT_FALSE(app._HelpPlosendaLeggimi_Action());
    EXPECT_EQ(rec().messages,
              QStringList{QStringLiteral("Non riesco ad aprire il documento \"Plosenda Leggimi!.rtf\": "
                                         "nessun programma del sistema sa aprire i file RTF.")});
}

TEST_F(ResourcesTest, TheBuildShipsTheReadMeAndThePicture)
{
    QFile readMe(QDir(kSuppliedDir).filePath(QStringLiteral("Plosenda Leggimi!.rtf")));
    ASSERT_TRUE(readMe.open(QIODevice::ReadOnly));
    // Every RTF document begins with "{\rtf1", so this shows the shipped file is RTF and not
    // empty.
    EXPECT_TRUE(readMe.readAll().startsWith("{\\rtf1"));
    const QImage picture(QDir(kSuppliedDir).filePath(QStringLiteral("infoPlosenda.jpg")));
    // Same width as the about window (425). Its height of 442 leaves 442 − 290 = 152 below the
    // picture.
    EXPECT_EQ(picture.size(), QSize(425, 290));
}

TEST_F(ResourcesTest, AboutWindowShowsVersionPictureAndOK)
{
    supply(QStringLiteral("infoPlosenda.jpg"));
    EXPECT_TRUE(app._ArchivioInfosu_Action());
    Info* info = Info::existing();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), QStringLiteral("Info su Plosenda"));
    EXPECT_EQ(info->size(), QSize(425, 442));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(info->minimumSize(), info->maximumSize());
    EXPECT_TRUE(info->isModal());
    // Mended: the about window has a minimise box, and no zoom box.
    EXPECT_TRUE(info->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(info->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(info->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(part(info, "StaticText1")->text(), QStringLiteral("Versione 2.3.4"));
    EXPECT_FALSE(part(info, "StaticText2")->text().isEmpty());
    EXPECT_FALSE(part(info, "ImageWell1")->pixmap().isNull());
    auto* ok = info->findChild<QPushButton*>(QStringLiteral("PushButton1"));
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());

    closeInfo();
    EXPECT_EQ(Info::existing(), nullptr);
}

TEST_F(ResourcesTest, OpenedTwiceItIsOneWindowAndTheVersionLineDoesNotGrow)
{
    // A second opening reuses the open window. Top-level widgets named "Info" are counted to prove
    // there is only one.
    app._ArchivioInfosu_Action();
    Info* first = Info::existing();
    app._ArchivioInfosu_Action();
    EXPECT_EQ(Info::existing(), first);
    int infos = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        infos += w->objectName() == QStringLiteral("Info") ? 1 : 0;
    EXPECT_EQ(infos, 1);
    // The version line is set, not appended, on each opening. It still reads "Versione 2.3.4"
    // after two openings and after a reopening.
    EXPECT_EQ(part(first, "StaticText1")->text(), QStringLiteral("Versione 2.3.4"));

    closeInfo();
    app._ArchivioInfosu_Action();
    EXPECT_EQ(part(Info::existing(), "StaticText1")->text(), QStringLiteral("Versione 2.3.4"));
}

TEST_F(ResourcesTest, MissingPictureLeavesTheWellEmptyAndIsTriedAgain)
{
    app._ArchivioInfosu_Action();
    // Without the picture the window still opens, with an empty image well and the version line in
    // place.
    EXPECT_TRUE(part(Info::existing(), "ImageWell1")->pixmap().isNull());
    EXPECT_EQ(part(Info::existing(), "StaticText1")->text(), QStringLiteral("Versione 2.3.4"));
    closeInfo();

    // Supplied while the program runs: the next opening shows it.
    supply(QStringLiteral("infoPlosenda.jpg"));
    app._ArchivioInfosu_Action();
    EXPECT_FALSE(part(Info::existing(), "ImageWell1")->pixmap().isNull());
    closeInfo();

    // Once read it is kept: the file is not needed again.
    QFile::remove(resources.filePath(QStringLiteral("infoPlosenda.jpg")));
    app._ArchivioInfosu_Action();
    EXPECT_FALSE(part(Info::existing(), "ImageWell1")->pixmap().isNull());
}

TEST_F(ResourcesTest, DamagedPictureIsNoPicture)
{
    QFile bad(resources.filePath(QStringLiteral("infoPlosenda.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    // Unreadable data yields a null image, and the about window still opens.
    EXPECT_TRUE(infoPlosenda().isNull());
    EXPECT_TRUE(app._ArchivioInfosu_Action());
    EXPECT_TRUE(part(Info::existing(), "ImageWell1")->pixmap().isNull());
}

// The user's data folder as start-up finds it, with the supplied set the
// build makes.
class DataFolderAtStartUp : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        // Module1 holds shared state such as mesi and TabIntLegali, so it is reset before and
        // after each test.
        Module1::reset();
    }
    void TearDown() override
    {
        // The window is destroyed before Module1 is reset.
        window.reset();
        Module1::reset();
    }
    // The main window as start-up opens it next.
    void openMainWindow() { window = std::make_unique<Window1>(); }

    testsupport::TempDataFolder data;
    std::unique_ptr<Window1> window;
};

TEST_F(DataFolderAtStartUp, AFolderThatCannotBeMadeIsNamedOnceAndStartUpGoesOn)
{
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("dati"));
    QFile notAFolder(file);
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    // A plain file stands where the parent folder should be, so making ".../dati/Plosenda" fails
    // and the message names both paths.
    plat::DataPaths::setDataFolder(file + QStringLiteral("/Plosenda"));

    prepareDataFolder();
    const QString named = QStringLiteral("Non riesco a creare la cartella dei dati \"%1/Plosenda\": "
                                         "\"%1\" è un file, non una cartella.")
                              .arg(file);
    // Start-up reports the folder exactly once and does not stop.
    EXPECT_EQ(rec().messages, QStringList{named});

    // Then as before: what needs a table says it cannot open it.
    openMainWindow();
    EXPECT_EQ(rec().messages,
              (QStringList{named, engine::messaggioDatabaseNonAperto(QStringLiteral("TassoLeg"))}));
    EXPECT_EQ(Module1::mesi.size(), 12);
}

TEST_F(DataFolderAtStartUp, AnEmptyLegalRateFileIsReplacedByTheSuppliedOne)
{
    data.copyAllSupplied();
    QFile legal(data.file(QStringLiteral("TassoLeg.rsd")));
    // Truncation leaves a zero-byte legal rate file.
    ASSERT_TRUE(legal.open(QIODevice::WriteOnly | QIODevice::Truncate));
    legal.close();

    prepareDataFolder();
    openMainWindow();
    // No messages or openings are logged. On failure, the log is printed joined by '|'.
    EXPECT_TRUE(rec().log.isEmpty()) << rec().log.join(QLatin1Char('|')).toStdString();
    // The legal rate table was loaded from the supplied copy that replaced the empty file.
    EXPECT_FALSE(Module1::TabIntLegali.empty());
}

TEST(AppVersionTest, VersionComesFromTheBuild)
{
    EXPECT_EQ(App::buildVersion(), QStringLiteral(PLOSENDA_EXPECTED_VERSION));
    // Guards against the expected-version macro and buildVersion() both being empty and so
    // comparing equal.
    EXPECT_FALSE(App::buildVersion().isEmpty());
}

TEST(FileTypesTest, TextTypeHasItsFourFieldsAndOneFilter)
{
    FileTypes1::init();
    const FileType& t = FileTypes1::Text();
    EXPECT_EQ(t.name, QStringLiteral("Documenti di testo"));
    EXPECT_EQ(t.extensions, QStringLiteral(".txt"));
    EXPECT_EQ(t.macType, QStringLiteral("TEXT"));
    EXPECT_EQ(t.macCreator, QStringLiteral("????"));
    // The filter is built as the type's name followed by "(*" and its extension.
    EXPECT_EQ(t.filter(), QStringLiteral("Documenti di testo (*.txt)"));
    EXPECT_EQ(&FileTypes1::Text(), &t);
}

} // namespace
