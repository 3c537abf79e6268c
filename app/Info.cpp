/*
 * Holds the about window and its picture. instance() keeps at most one dialog through a guarded
 * pointer, made as a child of the main window. The constructor lays out the widgets at fixed
 * positions, appends the running version to the first label and loads the cached picture. Closing
 * the dialog clears the pointer at once, while Qt deletes the dialog later because of
 * WA_DeleteOnClose.
 */
#include "app/Info.h"

#include "mainwindow/Window1.h"
#include "platform/DataPaths.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <optional>

namespace {

// Built on first use: a pixmap cannot exist before the application object.
std::optional<QPixmap> g_picture;

QPointer<Info> g_info;

} // namespace

QPixmap infoPlosenda()
{
    if (!g_picture)
        g_picture.emplace();
    // A missing or unreadable file leaves the pixmap null, and the next call
    // tries again.
    if (g_picture->isNull())
        g_picture->load(plat::DataPaths::resourceFile(QStringLiteral("infoPlosenda.jpg")));
    return *g_picture;
}

void forgetInfoPlosenda() { g_picture.reset(); }

Info* Info::instance()
{
    // The QPointer is null both once the dialog is deleted and once the finished handler has
    // cleared it, so either way a new dialog is made here.
    if (!g_info)
        g_info = new Info(Window1::existing());
    return g_info;
}

Info* Info::existing() { return g_info; }

Info::Info(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Info"));
    setWindowTitle(QStringLiteral("Info su Plosenda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The size matches the absolute geometries below: the picture takes the top 290 pixels, and
    // the two text lines and the button sit under it.
    setFixedSize(425, 442);

    m_staticText1 = new QLabel(QStringLiteral("Versione"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setAlignment(Qt::AlignCenter);
    m_staticText1->setGeometry(20, 302, 385, 20);

    m_staticText2 = new QLabel(
        QStringLiteral("Calcoli legali e finanziari \u00A9 gli autori di Plosenda"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setAlignment(Qt::AlignCenter);
    m_staticText2->setGeometry(20, 326, 385, 20);

    m_pushButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(172, 400, 80, 22);
    m_pushButton1->setDefault(true);

    m_imageWell1 = new QLabel(this);
    m_imageWell1->setObjectName(QStringLiteral("ImageWell1"));
    m_imageWell1->setGeometry(0, 0, 425, 290);
    m_imageWell1->setAlignment(Qt::AlignCenter);
    m_imageWell1->setFocusPolicy(Qt::NoFocus);

    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // A closed window waits for Qt to delete it; the next command must not
    // show that one again, which would vanish under the user.
    connect(this, &QDialog::finished, this, [this] {
        // The pointer is cleared only while it still points to this dialog, so a newer dialog
        // registered in its place is left alone.
        if (g_info == this)
            g_info = nullptr;
    });

    StaticText1_Open();
    Event_Open();
    m_pushButton1->setFocus();
}

Info::~Info() = default;

void Info::Show()
{
    show();
    raise();
    activateWindow();
}

void Info::Event_Open() { m_imageWell1->setPixmap(infoPlosenda()); }

void Info::StaticText1_Open()
{
    // Appends to the label's starting text, so with version 1.0.0 it reads "Versione 1.0.0"; the
    // version is the one start-up set from App::buildVersion().
    m_staticText1->setText(m_staticText1->text() + QLatin1Char(' ')
                           + QCoreApplication::applicationVersion());
}

void Info::PushButton1_Action() { close(); }
