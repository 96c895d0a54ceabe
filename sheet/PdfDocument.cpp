/*
 * Builds a PDF file in one growing string: the header first, then each object at the moment it is
 * added, with its byte offset recorded under its number. Finish appends the cross-reference table
 * built from those offsets and the trailer, then hands the string over. Numbers come from Reserve
 * and their objects may be written in any order, each once.
 */
#include "sheet/PdfDocument.h"

#include <cassert>
#include <charconv>
#include <cstdio>

#include "sheet/Deflate.h"

namespace korvel::sheet {
namespace {

// Version 1.4 covers every feature used; the second line's high bytes tell file tools the
// file is binary.
constexpr std::string_view kHeader = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
// Offset 0 can mark an unwritten object because the header always fills the file's first bytes.
constexpr std::size_t kNotWritten = 0;

// One 20-byte entry of the cross-reference table.
std::string XrefEntry(std::size_t offset) {
    char entry[21];
    // The format yields 20 characters plus the terminating null, hence 21 bytes; offset 1234 gives
    // "0000001234 00000 n " with its newline.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    return std::string(entry, 20);
}

}  // namespace

std::string Reference(int32_t number) { return std::to_string(number) + " 0 R"; }

void AppendNumber(std::string& out, double value) {
    char digits[32];
    // to_chars ignores the locale; with two fixed decimals 1.5 becomes "1.50".
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 2).ptr;
    out.append(digits, end);
    out += ' ';
}

void AppendInteger(std::string& out, int32_t value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
    out += ' ';
}

void AppendHex(std::string& out, std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        out += kDigits[static_cast<unsigned char>(byte) >> 4];
        out += kDigits[static_cast<unsigned char>(byte) & 0xF];
    }
}

PdfDocument::PdfDocument() : bytes_(kHeader) {}

int32_t PdfDocument::Reserve() {
    offsets_.push_back(kNotWritten);
    // Object n's offset sits at index n - 1, so the first Reserve returns 1.
    return static_cast<int32_t>(offsets_.size());
}

void PdfDocument::BeginObject(int32_t number) {
    assert(number >= 1 && static_cast<std::size_t>(number) <= offsets_.size() && offsets_[number - 1] == kNotWritten);
    offsets_[number - 1] = bytes_.size();
    bytes_ += std::to_string(number);
    bytes_ += " 0 obj\n";
}

void PdfDocument::AddObject(int32_t number, std::string_view value) {
    BeginObject(number);
    bytes_ += value;
    bytes_ += "\nendobj\n";
}

void PdfDocument::AddStream(int32_t number, std::string_view entries, std::string_view data) {
    AddDeflatedStream(number, entries, Deflate(data));
}

void PdfDocument::AddDeflatedStream(int32_t number, std::string_view entries, std::string_view deflated) {
    BeginObject(number);
    bytes_ += "<< /Length ";
    bytes_ += std::to_string(deflated.size());
    bytes_ += " /Filter /FlateDecode ";
    bytes_ += entries;
    bytes_ += " >>\nstream\n";
    bytes_ += deflated;
    bytes_ += "\nendstream\nendobj\n";
}

std::string PdfDocument::Finish(int32_t root) {
    const std::size_t xref = bytes_.size();
    bytes_ += "xref\n0 ";
    bytes_ += std::to_string(offsets_.size() + 1);
    // Object 0 heads the table as the free entry, which is why the count is one more than the
    // objects.
    bytes_ += "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets_) {
        assert(offset != kNotWritten);
        bytes_ += XrefEntry(offset);
    }
    bytes_ += "trailer\n<< /Size ";
    bytes_ += std::to_string(offsets_.size() + 1);
    bytes_ += " /Root ";
    bytes_ += Reference(root);
    bytes_ += " >>\nstartxref\n";
    bytes_ += std::to_string(xref);
    bytes_ += "\n%%EOF\n";
    offsets_.clear();
    return std::move(bytes_);
}

}  // namespace korvel::sheet
