#include "mainwindow/Window1.h"

#include <QCloseEvent>
#include <QTabWidget>

namespace {
Window1* g_instance = nullptr;
}

Window1* Window1::instance()
{
    if (!g_instance)
        g_instance = new Window1;
    return g_instance;
}

Window1* Window1::existing() { return g_instance; }

Window1::Window1(QWidget* parent) : QMainWindow(parent)
{
    g_instance = this;
    setObjectName(QStringLiteral("Window1"));
    setWindowTitle(QStringLiteral("Plosenda"));
    buildForm();
    wireEvents();
}

Window1::~Window1()
{
    if (g_instance == this)
        g_instance = nullptr;
}

int Window1::tabValue() const
{
    auto* tabs = ctl<QTabWidget>(QStringLiteral("TabPanel1"));
    return tabs ? tabs->currentIndex() : 0;
}

void Window1::closeEvent(QCloseEvent* event) { event->accept(); }

void Window1::Event_Open() {}
void Window1::efDataDecor_Open() {}
void Window1::efDataScad_Open() {}
void Window1::efDataScad_LostFocus() {}
void Window1::efCapitale_LostFocus() {}
void Window1::pmValuta_Change() {}
void Window1::rbMDannoCalc_Action() {}
void Window1::rbMDannoNoCalc_Action() {}
void Window1::rbMDannoCalcSM_Action() {}
void Window1::efCapFinale_LostFocus() {}
void Window1::rbIntLegCalc_Action() {}
void Window1::rbIntLegNo_Action() {}
void Window1::cbRivParz_Action() {}
void Window1::UpDownArrows1_Up() {}
void Window1::UpDownArrows1_Down() {}
void Window1::pmTassoInt_Change() {}
void Window1::UpDownArrows2_Down() {}
void Window1::UpDownArrows2_Up() {}
void Window1::FormattaCapitale() {}
bool Window1::_FunzioniCalcolo_Action() { return true; }
bool Window1::_ArchivioChiudi_Action() { return true; }
