/*
 * A loopback HTTP server whose answers the test queues, one per registration in arrival order, and
 * whose recorded requests are read back through form decoding. The queued replies run away from
 * the test's thread. HoldThenAnswerId and the destructor meet through the shared Hold: the reply
 * waits on its condition variable, and the destructor sets ending to release it.
 */
#include "tests/app/ImportRegistrationServer.h"

#include <thread>

namespace korvel::test {
namespace {

// The value of one hex digit in either case; -1 for anything else, which FormDecode uses to leave
// a "%" as it stands.
int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

// "+" is a blank and "%XX" the byte XX; a "%" not followed by two hex digits stays.
std::string FormDecode(std::string_view encoded) {
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '+') {
            decoded += ' ';
        } else if (c == '%' && i + 2 < encoded.size() && HexValue(encoded[i + 1]) >= 0 && HexValue(encoded[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(encoded[i + 1]) * 16 + HexValue(encoded[i + 2]));
            i += 2;
        } else {
            decoded += c;
        }
    }
    return decoded;
}

}  // namespace

// Names are decoded before they are compared, so "n%72=x" matches "nr". Example: "a=1&nr=x%26y"
// skips "a=1" and returns "x&y". A field "nr" without "=" gives an empty string.
std::optional<std::string> FormField(std::string_view body, std::string_view name) {
    while (true) {
        const size_t end = body.find('&');
        const std::string_view field = body.substr(0, end);
        const size_t equals = field.find('=');
        if (FormDecode(field.substr(0, equals)) == name) {
            return equals == std::string_view::npos ? std::string() : FormDecode(field.substr(equals + 1));
        }
        if (end == std::string_view::npos) return std::nullopt;
        // Drops the field just read and its "&", so the loop ends at the last field.
        body.remove_prefix(end + 1);
    }
}

RegistrationServer ImportRegistrationServer::Address() const { return RegistrationServer(Text("127.0.0.1"), http_.port()); }

std::string ImportRegistrationServer::ViewUrl(const std::string& id) const {
    return http_.Url("/kv/ck.asp?id=") + id;
}

// The delay is spent inside the reply, while the client is already waiting for it.
void ImportRegistrationServer::AnswerId(std::string id, std::chrono::milliseconds delay) {
    http_.Enqueue(testing::ServerReply::From([id, delay](const testing::RecordedRequest&) {
        // A server that takes its time; the answer still comes well within the time-out.
        std::this_thread::sleep_for(delay);
        return testing::HttpResponse(200, "OK", {{"Content-Type", "text/plain"}}, id);
    }));
}

// Runs before http_ is destroyed, so a reply waiting in HoldThenAnswerId is woken and finishes
// before the server stops.
ImportRegistrationServer::~ImportRegistrationServer() {
    {
        std::lock_guard lock(hold_->mutex);
        hold_->ending = true;
    }
    hold_->released.notify_all();
}

void ImportRegistrationServer::HoldThenAnswerId(std::string id, std::chrono::milliseconds hold) {
    // The lambda holds its own copy of the shared pointer, so the Hold stays alive for as long as
    // the reply does. The wait ends when hold passes or ending is set, and the id goes out either
    // way.
    http_.Enqueue(testing::ServerReply::From([id, hold, state = hold_](const testing::RecordedRequest&) {
        std::unique_lock lock(state->mutex);
        state->released.wait_for(lock, hold, [&] { return state->ending; });
        state->answered = true;
        return testing::HttpResponse(200, "OK", {{"Content-Type", "text/plain"}}, id);
    }));
}

bool ImportRegistrationServer::Answered() const {
    std::lock_guard lock(hold_->mutex);
    return hold_->answered;
}

void ImportRegistrationServer::AnswerStatus(int status, std::string reason) {
    http_.Enqueue(testing::ServerReply::Raw(
        testing::HttpResponse(status, reason, {{"Content-Type", "text/html"}}, "<html><body>" + reason + "</body></html>")));
}

void ImportRegistrationServer::AnswerEmpty() { http_.Enqueue(testing::ServerReply::Raw(testing::HttpResponse(200, "OK", {}, ""))); }

void ImportRegistrationServer::GoAway() { http_.Stop(); }

std::vector<std::string> ImportRegistrationServer::RosterFields() const {
    std::vector<std::string> fields;
    for (const testing::RecordedRequest& request : http_.Requests()) fields.push_back(FormField(request.body, "nr").value_or("<none>"));
    return fields;
}

}  // namespace korvel::test
