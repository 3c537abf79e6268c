#include "app/Startup.h"

#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "platform/Application.h"
#include "platform/DataPaths.h"
#include "platform/GuiServices.h"
#include "platform/Services.h"

int plosendaMain(int argc, char** argv)
{
    plat::Application app(argc, argv);
    app.setApplicationName(QStringLiteral("Plosenda"));
    plat::GuiServices gui;
    plat::setServices(&gui);
    plat::DataPaths::seedDataFolder();
    Module1::reset();
    Window1::instance()->show();
    const int status = app.exec();
    plat::setServices(nullptr);
    return status;
}
