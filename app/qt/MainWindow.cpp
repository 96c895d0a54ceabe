#include "app/qt/MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/qt/ColumnBox.h"
#include "app/qt/ExportProgress.h"
#include "app/ImportWorkflow.h"
#include "app/qt/PictureBox.h"
#include "app/qt/QtMainMenu.h"
#include "app/qt/QtText.h"
#include "app/Roster.h"
#include "app/WindowDesign.h"
#include "app/qt/WindowIcon.h"
#include "app/qt/WindowPlacement.h"
#include "app/Workflows.h"

namespace korvel {

MainWindow::MainWindow() : QWidget(nullptr), client_(new QWidget(this)), controls_(client_) {
    SetUpMenu();
    SetUpFrame();
    ConnectEvents();
    controls_.Widget(Control::编辑框1)->setFocus();
}

MainWindow::~MainWindow() = default;

void MainWindow::SetUpFrame() {
    setWindowTitle(ToQString(kWindowCaption));
    setWindowIcon(ProgramIcon());
    // A fixed frame: caption, system menu, minimise and close, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(FixedSizeFor(QSize(0, 0)));
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);
}

void MainWindow::ConnectEvents() {
    // Connected after the initial contents are in place, so only later edits count rows.
    for (Column column : kColumns) {
        ColumnBox* box = controls_.BoxOf(column);
        connect(box, &QPlainTextEdit::textChanged, this, [this, column] { UpdateRowCounter(*this, column); });
        box->OfferPastesTo([this, column](const QString& text) {
            return spreadsheetPaste_.Offer(column, Utf16View(text));
        });
        box->OnUndoOrRedo([this, column] { spreadsheetPaste_.FollowUndo(column); });
    }
    connect(controls_.Button(Control::按钮1), &QPushButton::clicked, this, [this] {
        server_ ? GenerateImportQr(*this, *server_) : GenerateImportQr(*this);
    });
    connect(controls_.Button(Control::按钮2), &QPushButton::clicked, this, [this] { GeneratePersonalQrs(*this); });
    connect(controls_.Picture(), &PictureBox::DoubleClicked, this, [this] { ClosePreview(*this); });
}

ColumnTexts MainWindow::ColumnTextsNow() const {
    ColumnTexts texts;
    for (Column column : kColumns) texts[ColumnIndex(column)] = controls_.BoxOf(column)->toPlainText().toStdU16String();
    return texts;
}

// Each box's own text change counts its rows.
void MainWindow::PasteColumnAsOneStep(Column column, std::u16string_view rows) {
    controls_.BoxOf(column)->ReplaceAsOneStep(ToQString(rows));
}

void MainWindow::WriteColumn(Column column, std::u16string_view rows) { controls_.BoxOf(column)->setPlainText(ToQString(rows)); }

void MainWindow::RestoreColumn(Column column, std::u16string_view text) { WriteColumn(column, text); }

void MainWindow::PlaceCentred() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // A top-level widget's position is that of its frame.
    move(CentredOrigin(screen->geometry().size(), OuterSizeWithMenu()) + screen->geometry().topLeft());
}

void MainWindow::FitClientToFrame() {
    const QSize frameExtra = frameGeometry().size() - geometry().size();
    // No frame yet, or none at all; a window system may also report a nonsense frame for
    // a moment while it maps the window.
    if (fittedToFrame_ || frameExtra.width() < 0 || frameExtra.height() <= 0) return;
    // The window system has framed the window: the outer size, not the client, is fixed.
    fittedToFrame_ = true;
    setFixedSize(FixedSizeFor(frameExtra));
    PlaceCentred();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    MarkClosed();
    // The export that owns the indicator returns without touching the window again.
    if (progress_) progress_->hide();
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys no control uses arrive here; Esc anywhere in the window closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FitClientToFrame();
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // A window manager reports its frame some time after the window is mapped.
    FitClientToFrame();
}

}  // namespace korvel
