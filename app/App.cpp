#include "app/App.h"

#include "app/Info.h"
#include "app/MenuBar1.h"
#include "platform/CommandGuard.h"
#include "platform/DataPaths.h"
#include "platform/Services.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#ifndef PLOSENDA_VERSION
#define PLOSENDA_VERSION ""
#endif

const QString App::readMeFileName = QStringLiteral("Plosenda Leggimi!.rtf");

namespace {
App* g_app = nullptr;
}

App::App()
{
    setObjectName(QStringLiteral("App"));
    g_app = this;
}

App::~App()
{
    if (g_app == this)
        g_app = nullptr;
}

App* App::instance() { return g_app; }

QString App::buildVersion() { return QStringLiteral(PLOSENDA_VERSION); }

void App::addMenuHandlers(MenuBar1* bar)
{
    bar->addHandler(QStringLiteral("ArchivioInfosu"), this, [this] { return _ArchivioInfosu_Action(); });
    bar->addHandler(QStringLiteral("HelpPlosendaLeggimi"), this,
                    [this] { return _HelpPlosendaLeggimi_Action(); });
}

void App::Event_Open()
{
    // The separator after the read-me item would otherwise stand between it
    // and the about item, which Linux keeps at the end of "Help".
    MenuBar1* bar = MenuBar1::instance();
    if (QAction* separator = bar->item(QStringLiteral("UntitledSeparator3"))) {
        if (QMenu* help = bar->menu(QStringLiteral("HelpMenu")))
            help->removeAction(separator);
        delete separator;
    }
}

bool App::_ArchivioInfosu_Action()
{
    Info::instance()->Show();
    return true;
}

bool App::_HelpPlosendaLeggimi_Action()
{
    const plat::CommandGuard guard;
    if (!guard.entered())
        return false;
    const QString path = plat::DataPaths::resourceFile(readMeFileName);
    // A missing read-me passes silently; one that exists but that no program
    // of the desktop can open must not look as if nothing had been asked.
    if (QFileInfo(path).isFile() && !plat::services().openDocument(path))
        plat::services().message(QStringLiteral(
            "Non riesco ad aprire il documento \"%1\": nessun programma del sistema sa aprire i file RTF.")
                                     .arg(readMeFileName));
    return false;
}
