#include "mainwindow/Window1.h"

#include <QTabWidget>

void Window1::buildForm()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabPanel1"));
    setCentralWidget(tabs);
}

void Window1::wireEvents() {}
