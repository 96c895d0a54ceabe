#pragma once
// One roster row as the personal export sees it: the key that names its file, the text its
// QR code holds, and why it can make no file at all.
#include <cstdint>
#include <optional>

#include "app/Roster.h"
#include "core/Text.h"

namespace korvel {

// Why a row wrote no file, told to the user beside its key.
enum class RowFailure {
    kNone,
    kNameNotAllowed,       // the key holds a character a file name cannot hold
    kUnusableCharacters,   // a value holds a character code page 936 cannot hold
    kContentTooLong,       // "djxh" + ID is more than the encoder takes
    kNameTooLong,          // the file name is longer than the folder's file system takes
    kSameFileName,         // an earlier row of the export wrote a file of this name
    kNotARegularFile,      // a link, folder, special file or hard link stands under the name
    kPictureNotMade,       // the code's picture could not be made
    kUnwritable,           // the file could not be written whole
};

struct ExportRow {
    Text key;                       // serial + "-" + name + "-" + ID, as the user sees it
    std::optional<Text> fileName;   // key + ".jpg"; none for a row that makes no file
    Text content;                   // "djxh" + ID
    RowFailure refusal = RowFailure::kNone;   // why it makes no code, found before any is made

    bool MakesImage() const { return refusal == RowFailure::kNone; }
};

// Row `row` (1-based) of a roster whose counts are equal. Refused, in this order: a value
// with a character code page 936 cannot hold, a key that is no plain file name, a content
// the encoder would cut to its first kQrTextLimit bytes.
ExportRow PlanExportRow(const Roster& roster, int32_t row);

}  // namespace korvel
