#pragma once
// A roster column's edit box. It differs from a plain one in two ways: what is pasted into
// it is first offered to the window, which may take a block of several columns at once
// (see SpreadsheetBlock.h), and anything the window declines is pasted as usual; and the
// window hears of each undo or redo in it, so that the undo of such a block can take the
// other columns back too (PastedBlockUndo.h).
#include <functional>

#include <QPlainTextEdit>

namespace korvel {

class ColumnBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ColumnBox(QWidget* parent);

    // Offered the pasted text (by keyboard, menu or drop); true when it took the paste.
    using PasteOffer = std::function<bool(const QString& text)>;
    void OfferPastesTo(PasteOffer offer) { offer_ = std::move(offer); }

    // Called after an undo or redo changed the text, however the user asked for it
    // (keyboard, context menu).
    using UndoFollower = std::function<void()>;
    void OnUndoOrRedo(UndoFollower follower) { undoFollower_ = std::move(follower); }

    // Replaces the whole text as one step that the user's undo takes back, where
    // setPlainText forgets every step before it.
    void ReplaceAsOneStep(const QString& text);

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void NoteUndoSteps();

    PasteOffer offer_;
    UndoFollower undoFollower_;
    int undoSteps_ = 0;
    int redoSteps_ = 0;
};

}  // namespace korvel
