// The About window: the application's title, version and icon in a small
// fixed dialog that deletes itself when closed, so each "About" loads afresh.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace about {

class AboutWindow final : public QDialog {
    Q_OBJECT

  public:
    AboutWindow();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Form_Load();
    void cmdOK_Click();

    QPushButton* ok_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* version_ = nullptr;
};

}  // namespace about
