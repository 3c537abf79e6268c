/*
 * Finds the two ISTAT indices of a revaluation, the end date's (indice1) and the start date's
 * (indice2), with the linking factor between them, and returns them or an error in an EsitoIstat.
 * caricaIndici runs a one-shot Lookup: the monthly series (cost of living, scala mobile) read an
 * index by year and month and divide two products of Racc_ coefficients; the yearly value-of-money
 * series reads an index by year with factor 1. A date with no stored index takes a nearby period
 * of its series and adds a notice. fail() records the message and returns false, so the first
 * failure ends the look-up.
 */
#include "engine/IstatLookup.h"

#include "engine/Module1.h"
#include "platform/Database.h"
#include "platform/Format.h"
#include "platform/Services.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Opening lines of the fallback notices; a carriage return (QChar(13)) then separates the period
// used instead.
const QString kScadenza = QStringLiteral("Non risulta inserito l'indice per la data di scadenza");
const QString kDecorrenza = QStringLiteral("Non risulta inserito l'indice per la data di decorrenza");

// Scala-mobile dates up to 31/12/2010 also take the link between the
// cost-of-living bases before and after 2010.
constexpr double kRaccordoBase95 = 1.373;

// Which date a look-up serves: Scadenza fills indice1 and Decorrenza indice2, and each picks its
// date and the wording of its messages.
enum class Ruolo { Scadenza, Decorrenza };

// The series' phrase in the no-index message; the empty string after the switch only covers a
// value outside the three enumerators.
QString nomeSerie(SerieIstat serie)
{
    switch (serie) {
    case SerieIstat::CostoVita: return QStringLiteral("del costo della vita");
    case SerieIstat::ScalaMobile: return QStringLiteral("della scala mobile");
    case SerieIstat::ValoreMoneta: return QStringLiteral("del valore della moneta");
    }
    return {};
}

// The unpadded decimal digits of a whole number from 1 to `massimo`.
std::optional<int> numeroSenzaZeri(const QString& testo, int massimo)
{
    // Rejects empty text, more than four characters and any leading zero, so "07" or "0" fail and
    // a result always lies from 1 to massimo.
    if (testo.isEmpty() || testo.size() > 4 || testo.front() == QLatin1Char('0'))
        return std::nullopt;
    int numero = 0;
    for (const QChar c : testo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        // At most four digits are accumulated, so the int cannot overflow; "2027a" fails on its
        // letter, and "13" as a month fails on massimo below.
        numero = numero * 10 + (c.unicode() - u'0');
    }
    if (numero > massimo)
        return std::nullopt;
    return numero;
}

// A stored index: 0 (no row, an empty or non-numeric text, a value that is
// not finite) means missing.
double valoreIndice(const plat::RecordSet& rs)
{
    const double v = plat::val(rs.field(1).text());
    return std::isfinite(v) ? v : 0.0;
}

class Lookup {
public:
    Lookup(SerieIstat serie, const plat::Date& decorrenza, const plat::Date& scadenza)
        : m_serie(serie), m_decorrenza(decorrenza), m_scadenza(scadenza)
    {
    }

    EsitoIstat run()
    {
        IndiciIstat indici;
        // When either path returns false, fail() has already set m_esito.errore; on success the
        // indices are stored only after the checks below.
        if (m_serie == SerieIstat::ValoreMoneta ? runYearly(indici) : runMonthly(indici)) {
            // valoreIndice already turns non-finite indices into 0, which counts as missing, so
            // this mainly catches the raccord quotient of products that overflowed or underflowed:
            // x / inf gives 0 and inf / inf gives NaN.
            if (std::isfinite(indici.indice1) && std::isfinite(indici.indice2)
                && std::isfinite(indici.raccord) && indici.raccord > 0.0)
                m_esito.indici = indici;
            else
                fail(QStringLiteral("Il fattore di raccordo tra le due date non è un numero valido: "
                                    "controllare i coefficienti di raccordo."));
        }
        return m_esito;
    }

private:
    // Returns false so every caller can end with return fail(...); beep marks the database
    // failures.
    bool fail(const QString& text, bool beep = false)
    {
        m_esito.errore = text;
        m_esito.beep = beep;
        return false;
    }
    bool failDatabase() { return fail(messaggioIndiciNonAperti(), true); }

    bool nessunIndice(Ruolo ruolo)
    {
        const plat::Date& d = ruolo == Ruolo::Scadenza ? m_scadenza : m_decorrenza;
        return fail(QStringLiteral("Non è disponibile alcun indice ISTAT %1 per la data di %2 %3.")
                        .arg(nomeSerie(m_serie),
                             ruolo == Ruolo::Scadenza ? QStringLiteral("scadenza")
                                                      : QStringLiteral("decorrenza"),
                             d.dayMonthYear()));
    }

    static bool open(plat::Database& db, const QString& file)
    {
        db.setFile(file);
        return db.connect();
    }

    // ---- Monthly series: cost of living, scala mobile ----

    bool smTable(const QString& year) const
    {
        // Scala-mobile years up to kUltimoAnnoScalaMobile come from IndiciSM in m_sm; later years,
        // and every cost-of-living year, from IndiciCV in m_cv. The year is compared as a number
        // through plat::val.
        return m_serie == SerieIstat::ScalaMobile && plat::val(year) <= kUltimoAnnoScalaMobile;
    }
    plat::Database& dbFor(const QString& year) { return smTable(year) ? m_sm : m_cv; }
    QString tableFor(const QString& year) const
    {
        return smTable(year) ? QStringLiteral("IndiciSM") : QStringLiteral("IndiciCV");
    }
    QString raccTable() const
    {
        return m_serie == SerieIstat::ScalaMobile ? QStringLiteral("Racc_SM") : QStringLiteral("Racc_CV");
    }

    // The stored index of year y, month m; false when the select fails.
    bool monthIndex(const QString& y, const QString& m, double& value)
    {
        // Year and month are bound as parameters; false only when the select itself fails, while a
        // missing or unreadable index comes back as value 0.
        const auto rs = dbFor(y).select(
            QStringLiteral("select INDICE from %1 where ANNO=? and MESE=?").arg(tableFor(y)), {y, m});
        if (!rs)
            return false;
        value = valoreIndice(*rs);
        return true;
    }

    // Lowest or highest year of the parsed rows; 0 for an empty list, which then leaves no row to
    // match in the month search.
    static std::int32_t annoEstremo(const std::vector<MeseIndice>& mesi, bool ultimo)
    {
        if (mesi.empty())
            return 0;
        const auto perAnno = [](const MeseIndice& a, const MeseIndice& b) {
            return a.anno < b.anno;
        };
        return (ultimo ? std::max_element(mesi.begin(), mesi.end(), perAnno)
                       : std::min_element(mesi.begin(), mesi.end(), perAnno))
            ->anno;
    }

    bool runMonthly(IndiciIstat& out)
    {
        // m_cv opens for both monthly series because the scala-mobile fallback also takes its last
        // year from IndiciCV.
        if (!open(m_cv, QStringLiteral("IndiciCV.rsd")))
            return failDatabase();
        if (m_serie == SerieIstat::ScalaMobile && !open(m_sm, QStringLiteral("IndiciSM.rsd")))
            return failDatabase();

        // The end date's index is read before the Racc_ database opens, so a missing index stops
        // the look-up before any coefficient is read.
        if (!monthlyIndex(Ruolo::Scadenza, out.indice1))
            return false;
        if (!open(m_racc, raccTable() + QStringLiteral(".rsd")))
            return failDatabase();
        double prodottoScadenza = 0.0;
        if (!coefficientProduct(m_scadenza, prodottoScadenza))
            return false;
        if (!monthlyIndex(Ruolo::Decorrenza, out.indice2))
            return false;
        double prodottoDecorrenza = 0.0;
        if (!coefficientProduct(m_decorrenza, prodottoDecorrenza))
            return false;
        // Coefficients after the start date over those after the end date leave the ones dated in
        // between (start excluded, end included). E.g. coefficients 1.1 in 2000 and 1.2 in 2015,
        // start 1995, end 2010: 1.32 / 1.2 = 1.1.
        out.raccord = prodottoDecorrenza / prodottoScadenza;
        return true;
    }

    bool monthlyIndex(Ruolo ruolo, double& value)
    {
        const plat::Date& d = ruolo == Ruolo::Scadenza ? m_scadenza : m_decorrenza;
        QString y = plat::str(d.year());
        QString m = plat::str(d.month());
        if (!monthIndex(y, m, value))
            return failDatabase();
        if (value != 0.0)
            return true;

        // Fallback: the year is held within the series' first and last year;
        // the first year gives its lowest month, any other its highest. Years
        // and months count by number, and only those a look-up can find: SQL's
        // MIN and MAX would take a text such as "2027a" for the last year, and
        // month "9" for a later one than "10" in columns declared TEXT.
        const std::optional<std::vector<MeseIndice>> letti =
            mesiDellaSerie(m_cv, QStringLiteral("IndiciCV"));
        if (!letti)
            return failDatabase();
        const std::vector<MeseIndice>& mesiCV = *letti;
        std::vector<MeseIndice> mesiSM;
        if (m_serie == SerieIstat::ScalaMobile) {
            std::optional<std::vector<MeseIndice>> sm = mesiDellaSerie(m_sm, QStringLiteral("IndiciSM"));
            if (!sm)
                return failDatabase();
            mesiSM = std::move(*sm);
        }
        const std::int32_t primoAnno =
            annoEstremo(m_serie == SerieIstat::ScalaMobile ? mesiSM : mesiCV, false);
        const std::int32_t ultimoAnno = annoEstremo(mesiCV, true);
        // Clamps to the series' range. E.g. first year 1990, last 2024: a 2030 date uses 2024, a
        // 1985 date uses 1990, and 2005 stays 2005, where only the month is replaced.
        const double anno = plat::val(y);
        if (anno <= primoAnno)
            y = plat::str(primoAnno);
        else if (anno >= ultimoAnno)
            y = plat::str(ultimoAnno);

        const std::int32_t annoScelto = plat::clong(plat::val(y));
        // The first year yields its lowest stored month, any other year its highest, so a 2030
        // date takes the last month stored for 2024.
        const bool piuBasso = annoScelto == primoAnno;
        std::optional<int> mese;
        // The month is chosen by number over the parsed rows of the table that smTable(y) selects
        // for the chosen year.
        for (const MeseIndice& registrato : smTable(y) ? mesiSM : mesiCV) {
            if (registrato.anno == annoScelto
                && (!mese || (piuBasso ? registrato.mese < *mese : registrato.mese > *mese)))
                mese = registrato.mese;
        }
        // An empty table, or a year without rows, leaves no month to take.
        if (!mese || *mese > Module1::mesi.size())
            return nessunIndice(ruolo);
        // The bound just above also keeps Module1::mesi.at(*mese - 1) in range for the notice.
        m = plat::str(*mese);
        if (!monthIndex(y, m, value))
            return failDatabase();
        if (value == 0.0)
            return nessunIndice(ruolo);

        // The notice gives the missing date's line, a carriage return, then the substituted
        // month's name from Module1::mesi and its year.
        m_esito.avvisi << (ruolo == Ruolo::Scadenza ? kScadenza : kDecorrenza) + QChar(13)
                + QStringLiteral("Verrà utilizzato l'indice di ") + Module1::mesi.at(*mese - 1)
                + QLatin1Char(' ') + y;
        return true;
    }

    // Product of the linking coefficients dated after d, with the fixed link
    // factors that d earns on the scala-mobile series.
    bool coefficientProduct(const plat::Date& d, double& product)
    {
        // Only coefficients dated strictly after d are read, compared through d.sqlDate(); a
        // failed select gives the database message.
        const auto rs = m_racc.select(
            QStringLiteral("select COEFFICIEN from %1 where DATA > ?").arg(raccTable()), {d.sqlDate()});
        if (!rs)
            return failDatabase();
        // Starts at 1.0, so a date after every stored coefficient gets factor 1.
        product = 1.0;
        while (!rs->eof()) {
            const double c = plat::val(rs->field(1).text());
            // A coefficient of 0 (or an unreadable one) would turn the factor
            // into 0 or an infinity, i.e. a revaluation of minus the capital.
            if (!std::isfinite(c) || c <= 0.0)
                return fail(QStringLiteral("Il database %1 contiene un coefficiente di raccordo non valido.")
                                .arg(raccTable()));
            product = product * c;
            rs->moveNext();
            plat::services().yield();
        }
        // Each fixed factor applies to dates up to its cut-off; when start and end fall on the
        // same side of a cut-off, that factor cancels in the quotient.
        if (m_serie == SerieIstat::ScalaMobile) {
            if (d <= plat::Date::fromYmd(kUltimoAnnoScalaMobile, 12, 31))
                product = product * kRaccordoScalaMobile;
            if (d <= plat::Date::fromYmd(2010, 12, 31))
                product = product * kRaccordoBase95;
        }
        return true;
    }

    // ---- Yearly series: value of money ----

    bool yearIndex(const QString& y, double& value)
    {
        // Same contract as monthIndex: false only on a failed select, 0 for a missing year.
        const auto rs = m_vm.select(QStringLiteral("select INDICE from IndiciVM where ANNO=?"), {y});
        if (!rs)
            return false;
        value = valoreIndice(*rs);
        return true;
    }

    // The years of IndiciVM that a look-up can find; false when the table
    // cannot be read.
    bool anniRegistrati(std::vector<int>& anni)
    {
        // Years are kept only if annoIndice parses them, so the extremes taken from them are
        // numeric and texts such as "2027a" are skipped.
        const auto rs = m_vm.select(QStringLiteral("select ANNO from IndiciVM"));
        if (!rs)
            return false;
        for (; !rs->eof(); rs->moveNext()) {
            if (const std::optional<int> anno = annoIndice(rs->field(1).text()))
                anni.push_back(*anno);
            plat::services().yield();
        }
        return true;
    }

    bool runYearly(IndiciIstat& out)
    {
        if (!open(m_vm, QStringLiteral("IndiciVM.rsd")))
            return failDatabase();

        // End date: a missing year always takes the table's last year.
        QString y = plat::str(m_scadenza.year());
        if (!yearIndex(y, out.indice1))
            return failDatabase();
        if (out.indice1 == 0.0) {
            std::vector<int> anni;
            if (!anniRegistrati(anni))
                return failDatabase();
            if (anni.empty())
                return nessunIndice(Ruolo::Scadenza);
            // The largest parsed year; e.g. with years 1950 to 2020, any missing end year becomes
            // 2020, even one before 1950.
            y = plat::str(*std::max_element(anni.begin(), anni.end()));
            if (!yearIndex(y, out.indice1))
                return failDatabase();
            if (out.indice1 == 0.0)
                return nessunIndice(Ruolo::Scadenza);
            m_esito.avvisi << kScadenza + QChar(13)
                    + QStringLiteral("Verrà utilizzato l'indice dell'anno ") + y;
        }

        // Start date: the last year when the date lies after it, else the first.
        y = plat::str(m_decorrenza.year());
        if (!yearIndex(y, out.indice2))
            return failDatabase();
        if (out.indice2 == 0.0) {
            std::vector<int> anni;
            if (!anniRegistrati(anni))
                return failDatabase();
            if (anni.empty())
                return nessunIndice(Ruolo::Decorrenza);
            const int primoAnno = *std::min_element(anni.begin(), anni.end());
            const int ultimoAnno = *std::max_element(anni.begin(), anni.end());
            // E.g. years 1950 to 2020: 2025 gives 2020, while 1940, or a year missing inside the
            // range, gives 1950.
            y = plat::str(plat::val(y) > ultimoAnno ? ultimoAnno : primoAnno);
            if (!yearIndex(y, out.indice2))
                return failDatabase();
            if (out.indice2 == 0.0)
                return nessunIndice(Ruolo::Decorrenza);
            m_esito.avvisi << kDecorrenza + QChar(13)
                    + QStringLiteral("Verrà utilizzato l'indice dell'anno ") + y;
        }
        // The yearly series has no linking coefficients, so the factor is 1.
        out.raccord = 1.0;
        return true;
    }

    SerieIstat m_serie;
    plat::Date m_decorrenza;
    plat::Date m_scadenza;
    EsitoIstat m_esito;
    // One handle per database; m_sm, m_vm and m_racc open only on the paths that need them, and
    // they live only for this Lookup's single run.
    plat::Database m_cv;
    plat::Database m_sm;
    plat::Database m_vm;
    plat::Database m_racc;
};

} // namespace

// Years from 1 to 9999, digits only, with no leading zero.
std::optional<int> annoIndice(const QString& anno) { return numeroSenzaZeri(anno, 9999); }

std::optional<int> meseIndice(const QString& mese) { return numeroSenzaZeri(mese, 12); }

std::optional<MeseIndice> meseDellaSerie(const QString& anno, const QString& mese)
{
    const std::optional<int> a = annoIndice(anno);
    const std::optional<int> m = meseIndice(mese);
    if (!a || !m)
        return std::nullopt;
    return MeseIndice{*a, *m};
}

// Reads every ANNO, MESE pair of the table and keeps the parsable ones; nullopt only when the
// select fails, and an empty vector when no row is usable.
std::optional<std::vector<MeseIndice>> mesiDellaSerie(plat::Database& db, const QString& table)
{
    const auto rs = db.select(QStringLiteral("select ANNO,MESE from %1").arg(table));
    if (!rs)
        return std::nullopt;
    std::vector<MeseIndice> mesi;
    for (; !rs->eof(); rs->moveNext()) {
        if (const std::optional<MeseIndice> mese =
                meseDellaSerie(rs->field(1).text(), rs->field(2).text()))
            mesi.push_back(*mese);
        plat::services().yield();
    }
    return mesi;
}

QString messaggioIndiciNonAperti() { return QStringLiteral("Non riesco ad aprire il database."); }

// A fresh Lookup is built and run on each call, so nothing is kept between calls.
EsitoIstat caricaIndici(SerieIstat serie, const plat::Date& decorrenza, const plat::Date& scadenza)
{
    return Lookup(serie, decorrenza, scadenza).run();
}

} // namespace engine
