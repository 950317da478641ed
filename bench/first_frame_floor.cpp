// The floor for Orvanta's start-up: a window of the same size with the same
// menu bar and the same controls and labels at the same places, built from the
// element table without its lines and shapes, and with no logic behind it.
// With --empty WIDTH HEIGHT, a bare window of that size instead, for scale.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <cstdlib>
#include <cstring>

#include "bench/first_frame.h"
#include "qtcommon/fonts.h"
#include "qtcommon/text.h"
#include "qtcommon/twips.h"
#include "view/element_table.h"

namespace {

using qtcommon::FromUtf8;
using qtcommon::Pixels;

QRect Box(const view::Element& e) {
    return {Pixels(e.place[0]), Pixels(e.place[1]), Pixels(e.place[2]), Pixels(e.place[3])};
}

void BuildControls(QMainWindow& window) {
    window.setFont(qtcommon::StandardFont());
    auto* client = new QWidget(&window);
    client->setFixedSize(Pixels(view::kClientWidth), Pixels(view::kClientHeight));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    window.setCentralWidget(client);
    window.menuBar()->addAction(FromUtf8(view::kMenuExit));
    window.menuBar()->addAction(FromUtf8(view::kMenuAbout));

    std::array<QWidget*, view::kElementCount> widgets{};
    for (std::size_t i = 0; i < view::kElementCount; ++i) {
        const view::Element& e = view::kElements[i];
        QWidget* w = nullptr;
        switch (e.kind) {
            case view::Kind::Frame: w = new QGroupBox(FromUtf8(e.caption), client); break;
            case view::Kind::OptionButton:
                w = new QRadioButton(FromUtf8(e.caption), widgets[view::Id(e.parent)]);
                break;
            case view::Kind::ScrollBar: {
                auto* bar = new QScrollBar(Qt::Horizontal, client);
                bar->setRange(view::kScrollMin, view::kScrollMax);
                bar->setValue(view::kScrollDesignValue);
                w = bar;
                break;
            }
            case view::Kind::TextBox: w = new QLineEdit(FromUtf8(e.caption), client); break;
            case view::Kind::Label: {
                auto* label = new QLabel(FromUtf8(e.caption), client);
                label->setAutoFillBackground(true);
                if (e.border == view::Border::Flat) label->setFrameShape(QFrame::Box);
                label->setFont(qtcommon::ElementFont(e.font, client->font()));
                w = label;
                break;
            }
            case view::Kind::Line:
            case view::Kind::Shape: continue;
        }
        w->setGeometry(Box(e));
        w->setVisible(e.visible);
        widgets[i] = w;
    }
    window.adjustSize();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    if (argc == 4 && std::strcmp(argv[1], "--empty") == 0) {
        QWidget window;
        window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
        window.setWindowTitle(FromUtf8(view::kDesignTitle));
        new bench::FirstFrame(window);
        window.show();
        return QApplication::exec();
    }
    QMainWindow window;
    window.setWindowTitle(FromUtf8(view::kDesignTitle));
    BuildControls(window);
    new bench::FirstFrame(window);
    window.show();
    return QApplication::exec();
}
