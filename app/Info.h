#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QPushButton;

// The about picture "infoPlosenda.jpg" from the supplied resources folder.
// Read once per run as soon as a read succeeds; while it fails (no file, not
// a picture) every call tries again. A null pixmap when there is none.
QPixmap infoPlosenda();
// Forgets the cached picture, so the next call reads the file again (tests).
void forgetInfoPlosenda();

// The about window: picture, version line, maker's notice and "OK".
// Movable modal; at most one is open at a time.
class Info : public QDialog {
    Q_OBJECT

public:
    // The open about window, or a new one when none is open.
    static Info* instance();
    // The open about window, or nullptr.
    static Info* existing();

    ~Info() override;

    // Shows the window without waiting for it to close.
    void Show();

    void Event_Open();
    void StaticText1_Open();
    void PushButton1_Action();

private:
    explicit Info(QWidget* parent);

    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_pushButton1 = nullptr;
    QLabel* m_imageWell1 = nullptr;
};
