// Lays out the About window in twips (15 to a pixel at 96 dpi) and fills in
// the title and version when it loads.
#include "about/about_window.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "about/app_icon.h"
#include "about/app_identity.h"
#include "calc/numeric_text.h"

namespace about {

namespace {

constexpr double kTwipsPerPixel = 15.0;

int Px(int twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QRect Box(int left, int top, int width, int height) {
    return {Px(left), Px(top), Px(width), Px(height)};
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label inherits the window's button-face background role and so draws its
// text in the theme's button-text colour; a valid `colour` overrides that.
QLabel* AddLabel(QWidget* window, const char* name, const char* caption, const QRect& box,
                 const QColor& colour) {
    auto* label = new QLabel(QString::fromLatin1(caption), window);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(box);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAutoFillBackground(true);
    if (colour.isValid()) {
        label->setForegroundRole(QPalette::WindowText);
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    return label;
}

// A horizontal line from x1 to x2 (the end point not drawn, as a line is
// drawn on screen) lying on row y and the rows below it.
void AddRule(QWidget* window, const char* name, int x1, int x2, int y, int thickness,
             const QColor& colour) {
    auto* rule = new QWidget(window);
    rule->setObjectName(QString::fromLatin1(name));
    rule->setGeometry(Px(x1), Px(y), Px(x2) - Px(x1), thickness);
    rule->setAttribute(Qt::WA_TransparentForMouseEvents);
    rule->setAutoFillBackground(true);
    rule->setBackgroundRole(QPalette::Window);
    QPalette p = rule->palette();
    p.setColor(QPalette::Window, colour);
    rule->setPalette(p);
}

}  // namespace

// Qt::Tool rather than Qt::Dialog: a dialog without an owner gets a task-bar
// button on Windows and on some X11 task bars, a tool window gets none on
// either; Qt still gives it the caption and, from the close-button hint, the
// close box. The customize hint leaves out the minimise and maximise buttons.
AboutWindow::AboutWindow()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_MacAlwaysShowToolWindow);  // macOS hides tool windows of inactive apps
    setWindowTitle(QStringLiteral("About MyApp"));
    setWindowIcon(AppIcon());
    QFont standard(QStringLiteral("Liberation Sans"));  // the main window's font
    standard.setPixelSize(10);
    setFont(standard);
    setBackgroundRole(QPalette::Button);  // button face, following the theme
    setAutoFillBackground(true);

    // setGeometry places a window's client area, not its frame (Qt asks the
    // window manager for static gravity), so no frame size enters here; a
    // window with a set position is not centred by QDialog either.
    setGeometry(Px(2340), Px(1935), Px(5730), Px(3555));
    setFixedSize(size());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->move(Px(240), Px(240));
    icon->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    icon->setAutoFillBackground(true);
    icon->setPixmap(AppIcon().pixmap(QSize(32, 32), devicePixelRatio()));
    icon->adjustSize();  // the picture and its border decide the size
    icon->setFocusPolicy(Qt::StrongFocus);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("cmdOK"));
    ok_->setGeometry(Box(4245, 2625, 1260, 345));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    const QColor black(Qt::black);
    AddLabel(this, "lblDescription", "App Description", Box(1050, 1125, 3885, 1170), black);
    title_ = AddLabel(this, "lblTitle", "Application Title", Box(1050, 240, 3885, 480), black);
    version_ = AddLabel(this, "lblVersion", "Version", Box(1050, 780, 3885, 225), QColor());
    AddLabel(this, "lblDisclaimer", "Warning: ...", Box(255, 2625, 3870, 825), black);

    // An etched rule: a grey line with a white one just under it.
    AddRule(this, "Line1(1)", 90, 5654, 2445, 1, QColor(128, 128, 128));
    AddRule(this, "Line1(0)", 105, 5654, 2460, 2, QColor(255, 255, 255));

    setTabOrder(ok_, icon);
    ok_->setFocus();
    Form_Load();
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
    // OK is also the cancel button: Esc clicks it wherever the focus is.
    if (event->matches(QKeySequence::Cancel)) {
        ok_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AboutWindow::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + FromUtf8(kAppTitle));
    version_->setText(FromUtf8("Version " + calc::NumberText(kVersionMajor) + "." +
                               calc::NumberText(kVersionMinor) + "." +
                               calc::NumberText(kVersionRevision)));
    title_->setText(FromUtf8(kAppTitle));
}

void AboutWindow::cmdOK_Click() {
    close();
}

}  // namespace about
