#pragma once
// A small PDF writer: numbered objects, compressed streams, the cross-reference table.
// Just what the sheet needs; it knows nothing of pages or fonts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::sheet {

class PdfDocument {
public:
    PdfDocument();

    // A new object number, for an object added later (objects may refer ahead).
    int32_t Reserve();
    // Object number (from Reserve) holding value, PDF syntax such as "<< /Type /Page … >>".
    // Each number is added once.
    void AddObject(int32_t number, std::string_view value);
    // A stream object of data, compressed with /FlateDecode; entries go into its
    // dictionary beside /Length and /Filter ("" for none).
    void AddStream(int32_t number, std::string_view entries, std::string_view data);
    // A stream object whose data is already compressed by Deflate().
    void AddDeflatedStream(int32_t number, std::string_view entries, std::string_view deflated);

    // The whole file, with root as the catalogue. Every reserved number must have been
    // added. Called once: the document gives its bytes away.
    std::string Finish(int32_t root);

private:
    void BeginObject(int32_t number);

    std::string bytes_;
    std::vector<std::size_t> offsets_;  // of object n at n - 1
};

// "n 0 R", a reference to object n.
std::string Reference(int32_t number);

// value with two decimals and a space after it, "595.28 ", whatever the process's locale
// (the window's toolkit sets it from the environment, and some locales write a comma).
void AppendNumber(std::string& out, double value);
// value and a space after it.
void AppendInteger(std::string& out, int32_t value);

// bytes as upper-case hexadecimal digits, two per byte, as a PDF hex string holds them.
void AppendHex(std::string& out, std::string_view bytes);

}  // namespace korvel::sheet
