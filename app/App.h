#pragma once

#include <QObject>
#include <QString>

class MenuBar1;

// The application object: one per run, created at start-up beside the
// QApplication. It answers the application's own commands, the about window
// and the read-me document, bound to their menu items by name.
class App : public QObject {
    Q_OBJECT

public:
    App();
    ~App() override;

    // The application object of this run, or nullptr before start-up made it.
    static App* instance();

    // The version the program was built as, for example "1.0.0".
    static QString buildVersion();

    // Binds the application's menu handlers to the items of the bar.
    void addMenuHandlers(MenuBar1* bar);

    // Raised once when the application has opened.
    void Event_Open();
    // "Info su Plosenda": shows the about window. Always true.
    bool _ArchivioInfosu_Action();
    // "Plosenda Leggimi!": opens the read-me with the system's default
    // application when it is there; silent when it is not. Always false.
    bool _HelpPlosendaLeggimi_Action();

    static const QString readMeFileName; // "Plosenda Leggimi!.rtf"
};
