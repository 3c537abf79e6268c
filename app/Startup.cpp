#include "app/Startup.h"

#include "app/App.h"
#include "app/FileTypes1.h"
#include "app/MenuBar1.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Application.h"
#include "platform/DataPaths.h"
#include "platform/GuiServices.h"
#include "platform/Services.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareDataFolder()
{
    QString problem;
    if (!plat::DataPaths::seedDataFolder(&problem))
        plat::services().message(problem);
}

int plosendaMain(int argc, char** argv)
{
    // The framework and the module-wide state.
    plat::Application application(argc, argv);
    application.setApplicationName(QStringLiteral("Plosenda"));
    application.setApplicationVersion(App::buildVersion());
    // Qt's own dialogs and context menus (save, print, edit menu of a field)
    // speak Italian like the rest of the program.
    QTranslator qtItalian;
    if (qtItalian.load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&qtItalian);
    plat::GuiServices gui;
    plat::setServices(&gui);
    Module1::reset();

    // The user's databases must be in place before the main window reads the
    // legal-rate table.
    prepareDataFolder();

    FileTypes1::init();

    App app;
    MenuBar1* bar = MenuBar1::instance();
    app.addMenuHandlers(bar);

    // The main window takes the menu bar over and loads its tables as it opens.
    Window1::instance()->show();
    app.Event_Open();

    const int status = application.exec();

    delete Window1::existing();
    plat::setServices(nullptr);
    return status;
}
