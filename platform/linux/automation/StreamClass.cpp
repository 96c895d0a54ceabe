/*
 * An in-memory byte stream for scripts: Invoke maps each member, by its position in the member
 * table, to a private handler. Bytes are written in binary type after Open. To read them back as
 * text, Position is set to 0 and Type to text, and the bytes are decoded through the converter the
 * current charset chose. Every handler checks the state in open_, type_, mode_ and position_.
 * Close drops the bytes, and the stream can then be opened again.
 */
#include "platform/linux/automation/StreamClass.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/automation/IcuCharsets.h"

namespace korvel::platform {
namespace {

using Kind = MemberKind;
using Type = ParameterType;

// These are the values scripts use for Type and Mode; kReadAll is the only count ReadText accepts.
constexpr int32_t kTypeBinary = 1;
constexpr int32_t kTypeText = 2;
constexpr int32_t kModeRead = 1;
constexpr int32_t kModeWrite = 2;
constexpr int32_t kReadAll = -1;

// Indexes into the member table below, in its order.
enum Member : std::size_t {
    // This must list the members in exactly the table's order, because Invoke receives the table
    // index. An entry added to one list and not the other shifts every later case.
    kGetType, kSetType, kGetMode, kSetMode, kGetPosition, kSetPosition, kGetSize,
    kGetCharset, kSetCharset, kOpen, kWrite, kReadText, kClose,
};

class Stream final : public AutomationInstance {
public:
    std::span<const AutomationMember> Members() const override {
        static const std::vector<AutomationMember> members = {
            {"Type", Kind::kPropertyReader, {}},
            {"Type", Kind::kPropertyWriter, {Type::kInteger}},
            {"Mode", Kind::kPropertyReader, {}},
            {"Mode", Kind::kPropertyWriter, {Type::kInteger}},
            {"Position", Kind::kPropertyReader, {}},
            {"Position", Kind::kPropertyWriter, {Type::kInteger}},
            {"Size", Kind::kPropertyReader, {}},
            {"Charset", Kind::kPropertyReader, {}},
            {"Charset", Kind::kPropertyWriter, {Type::kString}},
            {"Open", Kind::kMethod, {}},
            {"Write", Kind::kMethod, {Type::kVariant}},
            {"ReadText", Kind::kMethod, {Type::kInteger}},
            {"Close", Kind::kMethod, {}},
        };
        return members;
    }

    bool Invoke(std::size_t member, std::span<const Variant> arguments, Variant* result) override {
        switch (member) {
            case kGetType: *result = Variant::Integer(type_); return true;
            case kSetType: return SetType(ArgumentAt(arguments, 0, &Variant::integer));
            case kGetMode: *result = Variant::Integer(mode_); return true;
            case kSetMode: return SetMode(ArgumentAt(arguments, 0, &Variant::integer));
            case kGetPosition: return ReadIfOpen(position_, result);
            case kSetPosition: return SetPosition(ArgumentAt(arguments, 0, &Variant::integer));
            case kGetSize: return ReadIfOpen(static_cast<int32_t>(bytes_.size()), result);
            case kGetCharset: *result = Variant::String(charset_); return true;
            case kSetCharset: return SetCharset(ArgumentAt(arguments, 0, &Variant::string));
            case kOpen: return Open();
            case kWrite: return Write(ArgumentAt(arguments, 0, &Variant::byteArray));
            case kReadText: return ReadText(arguments, result);
            case kClose: return Close();
            default: return false;
        }
    }

private:
    bool ReadIfOpen(int32_t value, Variant* result) const {
        if (!open_) return false;
        *result = Variant::Integer(value);
        return true;
    }

    bool SetType(const int32_t* type) {
        if (!type || (*type != kTypeBinary && *type != kTypeText)) return false;
        // A closed stream may switch type freely. An open one may switch only at Position 0, for
        // example after setting Position back to 0 following a Write.
        if (open_ && position_ != 0) return false;
        type_ = *type;
        return true;
    }

    bool SetMode(const int32_t* mode) {
        // Any non-negative value is kept, not only 1 and 2. Only those two restrict Write or
        // ReadText.
        if (!mode || *mode < 0 || open_) return false;
        mode_ = *mode;
        return true;
    }

    bool SetPosition(const int32_t* position) {
        // Position may equal Size, which is the end: with 4 bytes, 0 to 4 pass and 5 fails.
        if (!position || !open_ || *position < 0 || static_cast<std::size_t>(*position) > bytes_.size()) return false;
        position_ = *position;
        return true;
    }

    // An unknown name fails, and the stream keeps no charset to fall back on: a ReadText
    // after it fails too, rather than give the bytes read in the charset set before.
    bool SetCharset(const std::u16string* charset) {
        if (!charset) return false;
        // The name is stored even when no converter is found, so Charset reads back the rejected
        // name while ReadText fails.
        std::optional<std::string> converter = ConverterForCharset(*charset);
        charset_ = *charset;
        converter_ = std::move(converter);
        return converter_.has_value();
    }

    bool Open() {
        if (open_) return false;
        open_ = true;
        bytes_.clear();
        position_ = 0;
        return true;
    }

    bool Write(const ByteArray* buffer) {
        if (!buffer || !open_ || type_ != kTypeBinary || mode_ == kModeRead) return false;
        const std::vector<uint8_t>& data = buffer->bytes;
        const std::size_t at = static_cast<std::size_t>(position_);
        // Example: with 4 bytes, Position 2 and a 5-byte write, the buffer grows to 7. Bytes 2 and
        // 3 are overwritten, 3 bytes are appended, and Position becomes 7. Position never passes
        // Size, so no gap needs filling.
        if (at + data.size() > bytes_.size()) bytes_.resize(at + data.size());
        std::copy(data.begin(), data.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
        position_ = static_cast<int32_t>(at + data.size());
        return true;
    }

    bool ReadText(std::span<const Variant> arguments, Variant* result) {
        const int32_t* count = ArgumentAt(arguments, 0, &Variant::integer);
        // With no argument, everything is read; a given argument must be the integer -1.
        if (!arguments.empty() && (!count || *count != kReadAll)) return false;
        if (!open_ || type_ != kTypeText || mode_ == kModeWrite) return false;
        const std::span<const uint8_t> rest(bytes_.data() + position_, bytes_.size() - static_cast<std::size_t>(position_));
        if (!converter_) return false;
        std::optional<std::u16string> text = DecodeBytes(*converter_, rest);
        if (!text) return false;
        // A leading U+FEFF is dropped only when reading starts at Position 0. Read from a later
        // position, it stays in the text.
        if (position_ == 0 && !text->empty() && text->front() == u'\xFEFF') text->erase(0, 1);
        // The rest is consumed, so a further ReadText starts from the end unless Position is set
        // back.
        position_ = static_cast<int32_t>(bytes_.size());
        *result = Variant::String(std::move(*text));
        return true;
    }

    bool Close() {
        if (!open_) return false;
        open_ = false;
        bytes_.clear();
        // Asks to hand back the buffer's memory rather than keep its capacity for a later Open.
        bytes_.shrink_to_fit();
        position_ = 0;
        return true;
    }

    bool open_ = false;
    int32_t type_ = kTypeText;
    // Mode 0 restricts neither Write nor ReadText.
    int32_t mode_ = 0;
    int32_t position_ = 0;
    std::vector<uint8_t> bytes_;
    // The default name and the default converter go together, so a fresh stream decodes as
    // UTF-16LE without any Charset write.
    std::u16string charset_ = u"Unicode";
    std::optional<std::string> converter_ = "UTF-16LE";   // nothing after an unknown name
};

}  // namespace

std::shared_ptr<AutomationInstance> NewStream() { return std::make_shared<Stream>(); }

}  // namespace korvel::platform
