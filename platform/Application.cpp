/*
 * Wraps Qt's event dispatch so that any exception thrown by a handler ends only that event, with a
 * message, instead of reaching the event loop.
 */
#include "platform/Application.h"

#include "platform/Services.h"

namespace plat {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        services().message(QStringLiteral(
            "Si è verificato un errore imprevisto: l'operazione è stata interrotta."));
        // Tells Qt the event was not handled.
        return false;
    }
}

} // namespace plat
