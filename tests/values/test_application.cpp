#include "tests/support/RecordingServices.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>

namespace {

class ThrowingHandler : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler failed");
        return QObject::event(e);
    }
};

using ApplicationTest = testsupport::RecorderTest;

// An exception escaping an event handler would abort the process inside Qt's
// dispatch; the program must say so in one sentence and keep running.
TEST_F(ApplicationTest, AnExceptionFromAHandlerBecomesAMessageAndTheProgramGoesOn)
{
    ThrowingHandler handler;
    QEvent first(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &first));
    ASSERT_EQ(rec().messages.size(), 1);
    EXPECT_EQ(rec().messages.first(),
              QStringLiteral("Si è verificato un errore imprevisto: l'operazione è stata interrotta."));

    QEvent second(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&handler, &second));
    EXPECT_EQ(rec().messages.size(), 2);
}

} // namespace
