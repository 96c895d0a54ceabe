#include "sheet/ChineseFont.h"

#include <cstdio>
#include <vector>

#include "core/CodePage.h"
#include "core/GbkScan.h"

namespace korvel::sheet {
namespace {

// The Chinese font every PDF reader must know, and the encoding of the program's own text.
// GBK-EUC-H maps the single-byte codes 0x21-0x7E to Adobe-GB1's half-width Latin glyphs
// (CIDs 814-907) and the space to CID 7716; without their widths a reader draws them a
// full em apart. The two-byte characters take the default width, one em.
constexpr std::string_view kFontName = "/STSong-Light";
constexpr std::string_view kCidFont =
    "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /STSong-Light"
    " /CIDSystemInfo << /Registry (Adobe) /Ordering (GB1) /Supplement 2 >>"
    " /DW 1000 /W [814 907 500 7716 [500]] /FontDescriptor ";
constexpr std::string_view kDescriptor =
    "<< /Type /FontDescriptor /FontName /STSong-Light /Flags 6 /FontBBox [-25 -254 1000 880]"
    " /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 880 /StemV 93 >>";
// The Unicode map's fixed parts; its codes are the GBK ones, one or two bytes.
constexpr std::string_view kUnicodeMapStart =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
    "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
    "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
    "2 begincodespacerange\n<00> <80>\n<8140> <FEFE>\nendcodespacerange\n";
constexpr std::string_view kUnicodeMapEnd = "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
// A bfchar block may hold at most this many entries.
constexpr std::size_t kEntriesPerBlock = 100;

void AppendUtf16Hex(std::string& out, std::u16string_view units) {
    for (const char16_t unit : units) {
        const char bytes[2] = {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
        AppendHex(out, std::string_view(bytes, 2));
    }
}

// "<code> <unicode>" lines, in blocks of at most kEntriesPerBlock.
std::string UnicodeMap(const UsedCodes& codes) {
    std::vector<std::string> entries;
    const CodePageConverter& converter = CodePage936();
    codes.ForEach([&](std::string_view code) {
        std::string entry = "<";
        AppendHex(entry, code);
        entry += "> <";
        AppendUtf16Hex(entry, converter.ToUtf16(code));
        entry += ">\n";
        entries.push_back(std::move(entry));
    });
    std::string map(kUnicodeMapStart);
    for (std::size_t first = 0; first < entries.size(); first += kEntriesPerBlock) {
        const std::size_t count = std::min(kEntriesPerBlock, entries.size() - first);
        map += std::to_string(count) + " beginbfchar\n";
        for (std::size_t k = first; k < first + count; ++k) map += entries[k];
        map += "endbfchar\n";
    }
    map += kUnicodeMapEnd;
    return map;
}

}  // namespace

void UsedCodes::Add(std::string_view gbk) {
    for (std::size_t offset = 0; offset < gbk.size();) {
        const std::size_t width = CharacterWidth(gbk, offset, TrailBytes::kValidOnly);
        const auto lead = static_cast<unsigned char>(gbk[offset]);
        // A lead byte standing alone is no code of the encoding; the reader draws nothing
        // for it, and the map leaves it out.
        if (width == 2) {
            used_.set(lead << 8 | static_cast<unsigned char>(gbk[offset + 1]));
        } else if (!IsLeadByte(lead) && lead != 0xFF) {
            used_.set(lead);
        }
        offset += width;
    }
}

void AddChineseFont(PdfDocument& document, int32_t font, const UsedCodes& codes) {
    const int32_t cidFont = document.Reserve();
    const int32_t descriptor = document.Reserve();
    const int32_t unicodeMap = document.Reserve();
    document.AddObject(font, "<< /Type /Font /Subtype /Type0 /BaseFont " + std::string(kFontName) +
                                 " /Encoding /GBK-EUC-H /DescendantFonts [" + Reference(cidFont) + "] /ToUnicode " +
                                 Reference(unicodeMap) + " >>");
    document.AddObject(cidFont, std::string(kCidFont) + Reference(descriptor) + " >>");
    document.AddObject(descriptor, kDescriptor);
    document.AddStream(unicodeMap, "", UnicodeMap(codes));
}

}  // namespace korvel::sheet
