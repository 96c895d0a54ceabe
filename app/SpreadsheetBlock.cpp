#include "app/SpreadsheetBlock.h"

#include <QList>
#include <QRegularExpression>

namespace korvel {

std::optional<std::array<QString, 3>> SplitSpreadsheetBlock(QStringView text) {
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<QStringView> lines = text.split(kLineBreak);
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    bool anyRow = false;
    for (const QStringView line : lines) {
        if (line.isEmpty()) continue;
        if (line.count(u'\t') != 2) return std::nullopt;
        anyRow = true;
    }
    if (!anyRow) return std::nullopt;

    std::array<QStringList, 3> columns;
    for (const QStringView line : lines) {
        const QList<QStringView> cells = line.split(u'\t');
        for (int c = 0; c < 3; ++c) columns[c].append(c < cells.size() ? cells[c].toString() : QString());
    }
    return std::array<QString, 3>{columns[0].join(u'\n'), columns[1].join(u'\n'), columns[2].join(u'\n')};
}

}  // namespace korvel
