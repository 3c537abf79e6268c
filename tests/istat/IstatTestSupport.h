#pragma once

#include "engine/Module1.h"
#include "platform/Date.h"
#include "tests/support/Fixtures.h"
#include "tests/support/RecordingServices.h"

#include <QString>
#include <gtest/gtest.h>

namespace istattest {

inline plat::Date data(const char* dayMonthYear)
{
    const auto d = plat::Date::parse(QString::fromLatin1(dayMonthYear));
    EXPECT_TRUE(d.has_value()) << dayMonthYear;
    return d.value_or(plat::Date());
}

// The notice of a replaced monthly index, as the user reads it.
inline QString avviso(bool scadenza, const char* meseAnno)
{
    return QStringLiteral("Non risulta inserito l'indice per la data di ")
        + (scadenza ? QStringLiteral("scadenza") : QStringLiteral("decorrenza")) + QChar(13)
        + QStringLiteral("Verrà utilizzato l'indice di ") + QString::fromUtf8(meseAnno);
}

// The notice of a replaced yearly (value-of-money) index.
inline QString avvisoAnno(bool scadenza, const char* anno)
{
    return QStringLiteral("Non risulta inserito l'indice per la data di ")
        + (scadenza ? QStringLiteral("scadenza") : QStringLiteral("decorrenza")) + QChar(13)
        + QStringLiteral("Verrà utilizzato l'indice dell'anno ") + QString::fromLatin1(anno);
}

// A fresh data folder and the month names that the main window loads.
class IstatTest : public testsupport::RecorderTest {
protected:
    void SetUp() override
    {
        RecorderTest::SetUp();
        Module1::reset();
        Module1::mesi = QStringLiteral("Gennaio,Febbraio,Marzo,Aprile,Maggio,Giugno,Luglio,Agosto,"
                                       "Settembre,Ottobre,Novembre,Dicembre")
                            .split(QLatin1Char(','));
    }
    void TearDown() override { Module1::reset(); }

    testsupport::TempDataFolder folder;
};

} // namespace istattest
