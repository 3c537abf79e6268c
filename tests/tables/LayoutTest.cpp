// Where the controls of the four table windows stand, in window coordinates,
// and the texts they are built with. The controls of the index editor's tabs
// are placed from the page's corner, which the tab panel decides.
#include "tests/tables/TablesFixture.h"

#include "tables/AggiornIndIstat.h"
#include "tables/AggiornTassi.h"
#include "tables/VisualIndiciCV.h"
#include "tables/VisualIntLeg.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

using tablestest::TablesTest;

namespace {

// One entry of an expected layout: the objectName of the control to find, its rectangle in the
// window's coordinates, and an optional caption, where nullptr skips the caption check.
struct Posto {
    const char* nome;
    QRect rettangolo;
    const char* testo = nullptr; // caption of a label or a button
};

// Fails the test for each entry whose control is missing, stands elsewhere or shows another
// caption. The entries are checked in the order given.
void expectLayout(QWidget* finestra, std::initializer_list<Posto> posti)
{
    // Pending show and layout events are handled first, so that positions and sizes are read after
    // the window has been laid out.
    QCoreApplication::processEvents();
    for (const Posto& p : posti) {
        SCOPED_TRACE(p.nome);
        // findChild searches the whole tree of children, so controls inside tab pages are found
        // too. The name is converted as Latin-1, so it must be plain ASCII.
        auto* w = finestra->findChild<QWidget*>(QString::fromLatin1(p.nome));
        // ASSERT_NE inside this void helper returns from the helper only: the entries after a
        // missing control go unchecked, and the test goes on.
        ASSERT_NE(w, nullptr);
        // mapTo adds up the offsets of every parent up to the window, so a control on a tab page
        // is compared in window coordinates and not page coordinates.
        EXPECT_EQ(QRect(w->mapTo(finestra, QPoint(0, 0)), w->size()), p.rettangolo);
        if (!p.testo)
            continue;
        const QString atteso = QString::fromUtf8(p.testo);
        // Only QLabel and QAbstractButton carry a caption here. Giving a caption for any other
        // kind of control is itself a failure, through ADD_FAILURE below.
        if (auto* etichetta = qobject_cast<QLabel*>(w))
            EXPECT_EQ(etichetta->text(), atteso);
        else if (auto* pulsante = qobject_cast<QAbstractButton*>(w))
            EXPECT_EQ(pulsante->text(), atteso);
        else
            ADD_FAILURE() << "no caption to compare";
    }
}

TEST_F(TablesTest, RateWindowsStandAsTheFormPlacesThem)
{
    // The table kind must be set before instance(), because the viewer takes its title and
    // contents from it when it is built.
    Module1::tipoTassi = QStringLiteral("TassoLeg");
    VisualIntLeg* viewer = VisualIntLeg::instance();
    viewer->show();
    expectLayout(viewer, {
        {"ListBox1", {24, 14, 256, 228}},
        {"pbOK", {24, 263, 80, 20}, "OK"},
        {"pbAggiorna", {200, 263, 80, 20}, "Aggiorna"},
    });
    // pbOK is checked to be the dialog's default button, the one Return presses.
    EXPECT_TRUE(viewer->pbOK()->isDefault());

    AggiornTassi* editor = AggiornTassi::instance();
    editor->show();
    // The editor has a fixed client size, 300 by 300. The rectangles below must fit inside it, for
    // example pbAnnulla at 200 plus 80 reaching x = 280.
    EXPECT_EQ(editor->size(), QSize(300, 300));
    expectLayout(editor, {
        {"StaticText1", {20, 14, 260, 20}, "Tassi di interesse legale"},
        {"StaticText2", {20, 112, 222, 20}, "Inserire il nuovo tasso percentuale"},
        {"efTassoPerc", {20, 138, 91, 22}},
        {"StaticText3", {117, 139, 15, 20}, "%"},
        {"StaticText4", {20, 185, 244, 20}, "Inserire la decorrenza corrispondente"},
        {"efDecorr", {20, 211, 93, 22}},
        {"pbOK", {20, 260, 80, 20}, "OK"},
        {"pbAnnulla", {200, 260, 80, 20}, "Annulla"},
    });
    EXPECT_TRUE(editor->pbOK()->isDefault());
    // In a Qt input mask a 9 requires a digit, so the field holds exactly two digits, a slash, two
    // digits, a slash and four digits.
    EXPECT_EQ(editor->efDecorr()->inputMask(), QStringLiteral("99/99/9999"));
}

TEST_F(TablesTest, IndexWindowsStandAsTheFormPlacesThem)
{
    // Set before instance() for the same reason as the rate kind above: the index viewer is built
    // for the kind named here.
    Module1::tipoIndici = QStringLiteral("SM");
    VisualIndiciCV* viewer = VisualIndiciCV::instance();
    viewer->show();
    expectLayout(viewer, {
        {"ListBox1", {20, 40, 620, 226}},
        {"pbOK", {394, 444, 80, 20}, "OK"},
        {"pbAggiorna", {560, 444, 80, 20}, "Aggiorna"},
        {"ListBox2", {20, 318, 281, 146}},
        {"StaticText1", {20, 14, 204, 20}, "Indici ISTAT scala mobile"},
        {"StaticText2", {20, 289, 154, 20}, "Coefficienti di raccordo"},
        {"StaticText3",
            {334, 289, 311, 59},
            "NOTA: da gennaio 1998 gli indici della scala mobile sono stati aboliti; a partire da "
            "tale data si utilizzano gli indici del costo della vita. Il coefficiente di raccordo "
            "di gennaio 1998 tiene conto del cambio di indice."},
    });
    // Only the relative size is checked, not a point size, because system fonts differ between
    // machines.
    EXPECT_LT(viewer->StaticText3()->font().pointSizeF(),
              viewer->StaticText2()->font().pointSizeF())
        << "the note is in the small system font";

    // Month 3 of 2011 is given as the last stored month, so the editor asks for the following
    // month, which is why the label below names April 2011.
    Module1::ultimoMese = 3;
    Module1::ultimoAnno = 2011;
    AggiornIndIstat* editor = AggiornIndIstat::instance(true);
    editor->show();
    expectLayout(editor, {
        {"StaticText1", {20, 14, 370, 20}, "Aggiornamento dell'Indice del costo della vita"},
        {"StaticText5",
            {20, 46, 370, 33},
            "(Indice dei prezzi al consumo per le famiglie di operai e impiegati)"},
        {"TabPanel1", {20, 104, 370, 187}},
        {"StaticText3", {48, 176, 298, 20}, "Inserire l'indice di Aprile 2011"},
        {"efNuovoIndice", {48, 208, 91, 22}},
        {"pbOK", {20, 307, 80, 20}, "OK"},
        {"pbAnnulla", {305, 307, 80, 20}, "Annulla"},
    });
    EXPECT_TRUE(editor->StaticText5()->font().italic());
    // Switching to the second page lays out its controls, which the next expectLayout reads in
    // window coordinates.
    editor->TabPanel1()->setCurrentIndex(1);
    expectLayout(editor, {
        {"StaticText2", {49, 161, 222, 20}, "Inserire il coefficiente di raccordo"},
        {"efCoeffRacc", {49, 188, 91, 22}},
        {"StaticText4", {49, 227, 244, 20}, "Inserire la decorrenza corrispondente"},
        {"efDecorCR", {49, 254, 93, 22}},
    });
}

} // namespace
