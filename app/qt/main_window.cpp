// Builds the window from the element table, then keeps model and widgets in
// step: the model's changes come in through WindowObserver, the user's input
// goes out through the model's input calls.
#include "app/qt/main_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "about/app_icon.h"
#include "app/qt/element_widgets.h"
#include "app/qt/utf8.h"

namespace app::qt {

namespace {
namespace ids = view::ids;

constexpr view::Colour kWindowText = 0x80000008u;
constexpr view::Colour kButtonFace = 0x8000000Fu;
constexpr view::Colour kButtonText = 0x80000012u;

Qt::Alignment Horizontal(view::Align align) {
    switch (align) {
        case view::Align::Centre: return Qt::AlignHCenter;
        case view::Align::Right: return Qt::AlignRight;
        case view::Align::Left: break;
    }
    return Qt::AlignLeft;
}

QRect Box(const view::Element& e) {
    return {Pixels(e.place[0]), Pixels(e.place[1]), Pixels(e.place[2]), Pixels(e.place[3])};
}

// Return and the keypad's Enter both give a carriage return, as the
// character code of the Enter key.
std::int16_t KeyAscii(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) return 13;
    const QString text = key.text();
    return text.isEmpty() ? 0 : static_cast<std::int16_t>(text.front().unicode());
}
}  // namespace

MainWindow::MainWindow(WindowModel& model) : model_(model) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(FromUtf8(model_.Title()));
    about::SetAppIconAfterFirstFrame(*this);
    // The layout was drawn for a narrow 8-point sans serif; Liberation Sans
    // (Arial's metrics) at 10 pixels fits every caption in its element.
    QFont standard(QStringLiteral("Liberation Sans"));
    standard.setPixelSize(10);
    setFont(standard);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("clientArea"));
    client->setFixedSize(Pixels(view::kClientWidth), Pixels(view::kClientHeight));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);  // the window's background is button face
    setCentralWidget(client);
    BuildMenu();
    BuildElements();
    NameElements(*client);
    UpdateTextColours();
    ConnectInput();
    // The elements keep their places when the window grows; only the client
    // area's size is fixed at start.
    centralWidget()->setMinimumSize(client->size());
    centralWidget()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    model_.SetObserver(this);
}

MainWindow::~MainWindow() {
    qApp->removeEventFilter(this);
    model_.SetObserver(nullptr);
}

void MainWindow::BuildMenu() {
    // QAction shows "&&" as a single ampersand with no access key, as the
    // captions are written.
    QAction* exit = menuBar()->addAction(FromUtf8(view::kMenuExit));
    exit->setObjectName(QStringLiteral("mnuExit"));
    // The captions carry no access key; these keys reach both commands from
    // the keyboard.
    exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit, &QAction::triggered, this, [this] { model_.UserChoosesMenu(Menu::Exit); });
    QAction* about = menuBar()->addAction(FromUtf8(view::kMenuAbout));
    about->setObjectName(QStringLiteral("mnuAbout"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, [this] { model_.UserChoosesMenu(Menu::About); });
}

void MainWindow::BuildElements() {
    QWidget* client = centralWidget();
    options_ = new QButtonGroup(this);
    optionStyle_ = new OptionButtonStyle();
    optionStyle_->setParent(this);

    for (std::size_t i = 0; i < view::kElementCount; ++i) {
        const view::Element& e = view::kElements[i];
        QWidget* w = nullptr;
        switch (e.kind) {
            case view::Kind::Frame: w = new QGroupBox(FromUtf8(e.caption), client); break;
            case view::Kind::OptionButton: {
                auto* button = new QRadioButton(FromUtf8(e.caption), widgets_[view::Id(e.parent)]);
                const auto index = std::find(ids::Opt1.begin(), ids::Opt1.end(), i);
                options_->addButton(button, static_cast<int>(index - ids::Opt1.begin()));
                button->setStyle(optionStyle_);
                w = button;
                break;
            }
            case view::Kind::ScrollBar: {
                slider_ = new HorizontalScrollBar(client);
                slider_->setRange(view::kScrollMin, view::kScrollMax);
                slider_->setValue(view::kScrollDesignValue);
                slider_->setSingleStep(1);
                slider_->setFocusPolicy(Qt::StrongFocus);
                w = slider_;
                break;
            }
            case view::Kind::TextBox: {
                // QLineEdit's own limit of 32,767 characters; the settings
                // refuse a longer stored text, so a box always shows the
                // whole text the program computes with.
                auto* box = new QLineEdit(client);
                box->setText(FromUtf8(e.caption));
                box->setAlignment(Horizontal(e.align) | Qt::AlignVCenter);
                ApplyColour(*box, QPalette::Base, e.background, view::kStandard);
                w = box;
                break;
            }
            case view::Kind::Label: {
                auto* label = new QLabel(FromUtf8(e.caption), client);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(Horizontal(e.align) | Qt::AlignTop);
                label->setAutoFillBackground(true);
                ApplyColour(*label, QPalette::Window, e.background, kButtonFace);
                if (e.border == view::Border::Flat) {
                    label->setFrameShape(QFrame::Box);
                    label->setFrameShadow(QFrame::Plain);
                    label->setLineWidth(1);
                }
                label->setFont(ElementFont(e.font, client->font()));
                w = label;
                break;
            }
            case view::Kind::Line:
            case view::Kind::Shape: w = new Drawing(e, client); break;
        }
        w->setObjectName(FromUtf8(e.name));
        if (e.kind != view::Kind::Line && e.kind != view::Kind::Shape) w->setGeometry(Box(e));
        if (!e.toolTip.empty()) w->setToolTip(FromUtf8(e.toolTip));
        if (e.kind == view::Kind::Label || e.kind == view::Kind::Frame)
            w->setFocusPolicy(Qt::NoFocus);
        w->setVisible(e.visible);
        widgets_[i] = w;
    }

    // Later rows lie further back: stack from the last row to the first.
    for (std::size_t i = view::kElementCount; i-- > 0;) widgets_[i]->raise();

    // Focus order follows the tab numbers; hidden widgets are skipped by Qt.
    std::array<std::size_t, view::kElementCount> byTab{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < view::kElementCount; ++i)
        if (widgets_[i]->focusPolicy() != Qt::NoFocus &&
            view::kElements[i].kind != view::Kind::Frame)
            byTab[count++] = i;
    std::sort(byTab.begin(), byTab.begin() + count, [](std::size_t a, std::size_t b) {
        return view::kElements[a].tab < view::kElements[b].tab;
    });
    for (std::size_t i = 1; i < count; ++i) setTabOrder(widgets_[byTab[i - 1]], widgets_[byTab[i]]);
    widgets_[byTab[0]]->setFocus();
}

void MainWindow::ConnectInput() {
    for (ElementId id : {ids::txtTop, ids::txtBot, ids::txtRV1, ids::txtCap}) {
        auto* box = static_cast<QLineEdit*>(widgets_[id]);
        connect(box, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { model_.UserTypes(id, text.toStdString()); });
    }
    connect(slider_, &QScrollBar::sliderPressed, this, [this] { model_.UserBeginsDrag(); });
    connect(slider_, &QScrollBar::sliderReleased, this, [this] { model_.UserEndsDrag(); });
    connect(slider_, &QScrollBar::valueChanged, this, [this](int value) {
        if (slider_->isSliderDown())
            model_.UserDrags(value);
        else
            model_.SetScrollValue(value);  // already there when the program moved it
    });
    connect(options_, &QButtonGroup::idClicked, this,
            [this](int index) { model_.SelectOption(static_cast<std::int16_t>(index)); });
    widgets_[ids::lblRV1]->installEventFilter(this);
    qApp->installEventFilter(this);  // key preview
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == widgets_[ids::lblRV1]) {
        model_.UserDoubleClicks(ids::lblRV1);
        return true;
    }
    // Key preview: the window sees each key before the focused element does,
    // and the key still reaches that element. A key travels up the parent
    // chain when ignored, so only its first stop counts.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        const bool firstStop = widget == QApplication::focusWidget() ||
                               (QApplication::focusWidget() == nullptr && widget == this);
        if (firstStop && widget->window() == this) {
            if (const std::int16_t code = KeyAscii(*static_cast<QKeyEvent*>(event)))
                model_.UserPressesKey(code);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Text in a system colour follows the theme, but stays readable on the
// layout's fixed pale fills whatever the theme's text colour.
void MainWindow::UpdateTextColours() {
    const QPalette& theme = centralWidget()->palette();
    for (std::size_t i = 0; i < view::kElementCount; ++i) {
        const view::Element& e = view::kElements[i];
        QWidget* w = widgets_[i];
        QPalette palette = w->palette();
        if (e.kind == view::Kind::Label) {
            const QColor back = ResolveColour(e.background, kButtonFace, theme);
            palette.setColor(QPalette::WindowText,
                             Readable(ResolveColour(e.foreground, kButtonText, theme), back));
            w->setForegroundRole(QPalette::WindowText);
        } else if (e.kind == view::Kind::TextBox && e.background != view::kStandard) {
            const QColor back = ResolveColour(e.background, kButtonFace, theme);
            palette.setColor(QPalette::Text,
                             Readable(ResolveColour(kWindowText, kWindowText, theme), back));
        } else {
            continue;
        }
        w->setPalette(palette);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) UpdateTextColours();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    model_.UserMoves(static_cast<float>(y() * view::kTwipsPerPixel),
                     static_cast<float>(x() * view::kTwipsPerPixel));
}

void MainWindow::Shown() {
    show();
}

void MainWindow::TitleChanged() {
    setWindowTitle(FromUtf8(model_.Title()));
}

void MainWindow::PositionChanged() {
    const auto toPixels = [](float twips) {
        return static_cast<int>(std::lround(twips / view::kTwipsPerPixel));
    };
    move(toPixels(model_.Left()), toPixels(model_.Top()));
}

void MainWindow::TextChanged(ElementId id) {
    const QString text = FromUtf8(model_.Text(id));
    if (auto* label = qobject_cast<QLabel*>(widgets_[id])) {
        const QString before = label->text();
        label->setText(text);
        AnnounceCaption(*label, before);
    } else if (auto* box = qobject_cast<QLineEdit*>(widgets_[id]))
        box->setText(text);
}

void MainWindow::VisibleChanged(ElementId id) {
    widgets_[id]->setVisible(model_.IsVisible(id));
}

void MainWindow::ScrollValueChanged() {
    slider_->setValue(model_.ScrollValue());
}

void MainWindow::OptionSelected() {
    if (QAbstractButton* button = options_->button(model_.SelectedOption()))
        button->setChecked(true);
}

}  // namespace app::qt
