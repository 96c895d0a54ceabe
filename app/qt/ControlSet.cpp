#include "app/qt/ControlSet.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/qt/CaptionFont.h"
#include "app/qt/ColumnBox.h"
#include "app/qt/PictureBox.h"
#include "app/qt/QtText.h"
#include "app/qt/WindowPlacement.h"
#include "app/WindowDesign.h"

namespace korvel {
namespace {

QColor FaceColour(const QWidget* widget) { return widget->palette().color(QPalette::Button); }

void Place(QWidget* widget, Control control) {
    widget->setObjectName(QString::fromStdU16String(std::u16string(ControlName(control))));
    widget->setGeometry(RectOf(DesignedPlaceOf(control)));
}

QLabel* MakeColumnLabel(QWidget* parent, std::u16string_view title) {
    auto* label = new QLabel(ToQString(title), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(colours);
    return label;
}

QPlainTextEdit* MakeEditBox(QWidget* parent, std::u16string_view content) {
    auto* box = new ColumnBox(parent);
    box->setPlainText(ToQString(content));
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // Tab moves on to the next control; Enter still breaks the line.
    box->setTabChangesFocus(true);
    QPalette colours = box->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    // The text control paints a box without the focus in the inactive colours: drawing
    // the selection in the text's own colours hides it there.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    box->setPalette(colours);
    return box;
}

QLabel* MakeInstructionLabel(QWidget* parent) {
    auto* label = new QLabel(ToQString(kInstruction), parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPixelSize(kInstructionFontPixels);
    font.setWeight(QFont::Normal);
    label->setFont(font);
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(255, 0, 0));
    label->setPalette(colours);
    return label;
}

QGroupBox* MakePreviewGroup(QWidget* parent) {
    auto* group = new QGroupBox(ToQString(kPreviewTitle), parent);
    // Filled, so the preview covers the columns beneath it and not only the picture does.
    QPalette colours = group->palette();
    colours.setColor(QPalette::Window, FaceColour(group));
    group->setPalette(colours);
    group->setAutoFillBackground(true);
    return group;
}

}  // namespace

ControlSet::ControlSet(QWidget* window) {
    auto put = [this](Control control, QWidget* widget) {
        Place(widget, control);
        if (control != Control::标签4) UseControlFont(*widget);
        if (HiddenAtStart(control)) widget->hide();
        widgets_[ControlIndex(control)] = widget;
    };
    for (const ColumnDesign& column : kColumnDesigns) put(column.label, MakeColumnLabel(window, column.title));
    for (const ColumnDesign& column : kColumnDesigns) put(column.box, MakeEditBox(window, column.atStart));
    QPlainTextEdit* payload = MakeEditBox(window, u"");
    // Never shown, it takes the registration's payload as one long line (300 KB for
    // 10,000 rows): wrapping that line would cost its layout more than the whole exchange.
    payload->setLineWrapMode(QPlainTextEdit::NoWrap);
    put(Control::编辑框4, payload);
    put(Control::标签4, MakeInstructionLabel(window));
    auto* generateImport = new QPushButton(ToQString(kGenerateImportCaption), window);
    generateImport->setDefault(true);
    put(Control::按钮1, generateImport);
    auto* generatePersonal = new QPushButton(ToQString(kGeneratePersonalCaption), window);
    // Enter on the focused button presses it, as Space does; 按钮1 takes Enter as the
    // default button already.
    generatePersonal->setAutoDefault(true);
    put(Control::按钮2, generatePersonal);
    QGroupBox* preview = MakePreviewGroup(window);
    put(Control::分组框1, preview);
    put(Control::图片框1, new PictureBox(preview));
    // Created last, the group box already lies above the columns; raise it all the same
    // so that no later change of creation order can bury the preview.
    preview->raise();
}

QPlainTextEdit* ControlSet::EditBox(Control control) const { return qobject_cast<QPlainTextEdit*>(Widget(control)); }
QLabel* ControlSet::Label(Control control) const { return qobject_cast<QLabel*>(Widget(control)); }
QPushButton* ControlSet::Button(Control control) const { return qobject_cast<QPushButton*>(Widget(control)); }
PictureBox* ControlSet::Picture() const { return qobject_cast<PictureBox*>(Widget(Control::图片框1)); }
ColumnBox* ControlSet::BoxOf(Column column) const { return qobject_cast<ColumnBox*>(Widget(ColumnBoxOf(column))); }

}  // namespace korvel
