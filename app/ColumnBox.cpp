/*
 * Offers pasted text to the optional callback first, falling back to Qt's own insertion.
 */
#include "app/ColumnBox.h"

#include <QMimeData>

namespace korvel {

void ColumnBox::insertFromMimeData(const QMimeData* source) {
    if (offer_ && source && source->hasText() && offer_(source->text())) return;
    QPlainTextEdit::insertFromMimeData(source);
}

}  // namespace korvel
