#pragma once
// A roster column's edit box. It differs from a plain one in one way: what is pasted into
// it is first offered to the window, which may take a block of several columns at once
// (see SpreadsheetBlock.h); anything the window declines is pasted as usual.
#include <functional>

#include <QPlainTextEdit>

namespace korvel {

class ColumnBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit ColumnBox(QWidget* parent) : QPlainTextEdit(parent) {}

    // Offered the pasted text (by keyboard, menu or drop); true when it took the paste.
    using PasteOffer = std::function<bool(const QString& text)>;
    void OfferPastesTo(PasteOffer offer) { offer_ = std::move(offer); }

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    PasteOffer offer_;
};

}  // namespace korvel
