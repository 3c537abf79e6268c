#pragma once

#include <QApplication>

namespace plat {

// The QApplication of the program. An exception that escapes an event
// handler would abort the process inside Qt's dispatch: here it becomes one
// Italian sentence in a message box and the program keeps running.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace plat
