#include "app/qt/ColumnBox.h"

#include <utility>

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace korvel {

ColumnBox::ColumnBox(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChanged, this, [this] { NoteUndoSteps(); });
}

void ColumnBox::insertFromMimeData(const QMimeData* source) {
    if (offer_ && source && source->hasText() && offer_(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

void ColumnBox::ReplaceAsOneStep(const QString& text) {
    // A step of the program's own, neither an undo nor a redo.
    const UndoFollower follower = std::exchange(undoFollower_, nullptr);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    cursor.movePosition(QTextCursor::Start);
    setTextCursor(cursor);
    undoFollower_ = follower;
}

// The document keeps no sign of why its text changed; its steps tell. An undo moves steps
// from undo to redo, a redo moves them back; the user's own edit empties the redo steps,
// which looks like a redo here and is told apart by the text it leaves (FollowUndo).
// A whole new text empties both.
void ColumnBox::NoteUndoSteps() {
    const int undo = document()->availableUndoSteps();
    const int redo = document()->availableRedoSteps();
    const bool undone = redo > redoSteps_;
    const bool redone = redo < redoSteps_ && undo > undoSteps_;
    undoSteps_ = undo;
    redoSteps_ = redo;
    if ((undone || redone) && undoFollower_) undoFollower_();
}

}  // namespace korvel
