// The About window: the application's title and version in a small fixed
// dialog. It deletes itself when closed, so the next "About" loads it afresh.
#pragma once

#include <QDialog>

namespace about {

class AboutWindow final : public QDialog {
    Q_OBJECT

  public:
    explicit AboutWindow(QWidget* parent = nullptr);

  private:
    void Form_Load();
    void cmdOK_Click();
};

}  // namespace about
