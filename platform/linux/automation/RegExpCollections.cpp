/*
 * Builds the objects a script gets back from an executed regular expression. NewMatchCollection
 * wraps each RegExpMatch in a Match, and each Match wraps its groups in one SubMatches.
 * MatchCollection and SubMatches both derive from IndexedCollection, which answers Count and Item
 * by asking the subclass for Size and ItemAt. All three are built once from moved-in data and have
 * no member that changes them afterwards.
 */
#include "platform/linux/automation/RegExpCollections.h"

namespace korvel::platform {
namespace {

using Kind = MemberKind;
using Type = ParameterType;

// The element index of an Item read, when it names an element of a collection this size.
std::optional<std::size_t> ItemIndex(std::span<const Variant> arguments, std::size_t size) {
    // Item fails when there is no integer at argument 0 or the index is outside 0 to size-1. With
    // size 3, indexes 0 to 2 pass, and -1 or 3 fail; the negative test runs before the cast to an
    // unsigned size.
    const int32_t* index = ArgumentAt(arguments, 0, &Variant::integer);
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= size) return std::nullopt;
    return static_cast<std::size_t>(*index);
}

// A read-only collection as the class publishes it: Count, and Item with a 0-based index.
// ItemAt turns element i into the value an Item read gives.
class IndexedCollection : public AutomationInstance {
public:
    // Invoke receives a position in this table, so 0 is Count and 1 is Item. The function-local
    // static is built once and shared by every collection.
    std::span<const AutomationMember> Members() const override {
        static const std::vector<AutomationMember> members = {
            {"Count", Kind::kPropertyReader, {}},
            {"Item", Kind::kPropertyReader, {Type::kInteger}},
        };
        return members;
    }

    bool Invoke(std::size_t member, std::span<const Variant> arguments, Variant* result) override {
        // Every member other than 0 is handled as Item. The element count is narrowed to the
        // 32-bit integer the script sees.
        if (member == 0) {
            *result = Variant::Integer(static_cast<int32_t>(Size()));
            return true;
        }
        const std::optional<std::size_t> index = ItemIndex(arguments, Size());
        if (!index) return false;
        *result = ItemAt(*index);
        return true;
    }

private:
    // Invoke calls ItemAt only with an index that ItemIndex accepted, so implementations need no
    // bounds check of their own.
    virtual std::size_t Size() const = 0;
    virtual Variant ItemAt(std::size_t index) const = 0;
};

class SubMatches final : public IndexedCollection {
public:
    explicit SubMatches(std::vector<std::optional<std::u16string>> groups) : groups_(std::move(groups)) {}

private:
    std::size_t Size() const override { return groups_.size(); }
    // A group that took no part in the match gives the empty value.
    Variant ItemAt(std::size_t index) const override {
        return groups_[index] ? Variant::String(*groups_[index]) : Variant::Empty();
    }

    std::vector<std::optional<std::u16string>> groups_;
};

class Match final : public AutomationInstance {
public:
    // The match is taken apart by move, and its groups go into a single SubMatches built here.
    // Every SubMatches read therefore hands out that same object.
    explicit Match(RegExpMatch match)
        : value_(std::move(match.value)),
          firstIndex_(match.firstIndex),
          length_(match.length),
          subMatches_(std::make_shared<SubMatches>(std::move(match.groups))) {}

    std::span<const AutomationMember> Members() const override {
        static const std::vector<AutomationMember> members = {
            {"Value", Kind::kPropertyReader, {}},
            {"FirstIndex", Kind::kPropertyReader, {}},
            {"Length", Kind::kPropertyReader, {}},
            {"SubMatches", Kind::kPropertyReader, {}},
        };
        return members;
    }

    // Arguments are ignored because every member is a reader without parameters. The cases follow
    // the table order above.
    bool Invoke(std::size_t member, std::span<const Variant>, Variant* result) override {
        switch (member) {
            case 0: *result = Variant::String(value_); return true;
            case 1: *result = Variant::Integer(firstIndex_); return true;
            case 2: *result = Variant::Integer(length_); return true;
            case 3: *result = Variant::Object(AutomationObject(subMatches_)); return true;
            default: return false;
        }
    }

private:
    std::u16string value_;
    int32_t firstIndex_;
    int32_t length_;
    std::shared_ptr<SubMatches> subMatches_;
};

class MatchCollection final : public IndexedCollection {
public:
    // Each match becomes its own Match up front, so repeated Item reads of one index return the
    // same object.
    explicit MatchCollection(std::vector<RegExpMatch> matches) {
        matches_.reserve(matches.size());
        for (RegExpMatch& match : matches) matches_.push_back(std::make_shared<Match>(std::move(match)));
    }

private:
    std::size_t Size() const override { return matches_.size(); }
    Variant ItemAt(std::size_t index) const override { return Variant::Object(AutomationObject(matches_[index])); }

    std::vector<std::shared_ptr<Match>> matches_;
};

}  // namespace

// Callers get a plain AutomationInstance; the concrete classes stay private to this file.
std::shared_ptr<AutomationInstance> NewMatchCollection(std::vector<RegExpMatch> matches) {
    return std::make_shared<MatchCollection>(std::move(matches));
}

}  // namespace korvel::platform
