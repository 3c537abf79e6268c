#pragma once

#include "detail/Dettaglio.h"
#include "engine/Module1.h"
#include "mainwindow/Window1.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

// The real main window over a temporary data folder holding every supplied
// table (the prime-rate table given two rates), with the recorder answering
// for the user.
class RobustnessTest : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        data = std::make_unique<testsupport::TempDataFolder>();
        data->copyAllSuppliedWithPrimeRates();
        w = std::make_unique<Window1>();
        w->show();
    }

    void TearDown() override
    {
        rec().duringDialog = nullptr;
        closeAllWindowsButMain();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
        Module1::reset();
    }

    // Every other top-level window is closed and deleted.
    static void closeAllWindowsButMain()
    {
        for (int pass = 0; pass < 4; ++pass) {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && !qobject_cast<Window1*>(top))
                    top->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    void set(const char* field, const QString& text)
    {
        w->ctl<QLineEdit>(QString::fromLatin1(field))->setText(text);
    }

    // Inputs from which every tab calculates.
    void inputs(int tab, const QString& capital = QStringLiteral("10.000,00"))
    {
        w->ctl<QTabWidget>(QStringLiteral("TabPanel1"))->setCurrentIndex(tab);
        set("efDataDecor", QStringLiteral("15/06/2007"));
        set("efDataScad", QStringLiteral("15/06/2008"));
        set("efCapitale", capital);
        set("efCapFinale", QStringLiteral("12.000,00"));
    }

    std::unique_ptr<testsupport::TempDataFolder> data;
    std::unique_ptr<Window1> w;
};
