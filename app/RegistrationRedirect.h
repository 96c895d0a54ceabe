#pragma once
// Where a redirect of the registration server may lead. The roster holds pupils' names
// and ID numbers: it goes to the registration server the program was built for and
// nowhere else, so only a redirect to another page of that same server is followed.
#include <optional>

#include "app/RegistrationServer.h"
#include "core/Text.h"

namespace korvel {

// The absolute URL that location (a Location header's value, GBK) names, resolved against
// currentUrl (an absolute URL on the server), when it lies on the server: scheme http,
// the server's host without regard to letter case, the server's port (80 when none is
// written). nullopt for any other place, and for a location that holds a byte outside
// printable ASCII or names a user, which is read as another place too. A fragment
// ("#...") is left out, as it is never sent.
std::optional<Text> SameServerTarget(const RegistrationServer& server, const Text& currentUrl, const Text& location);

}  // namespace korvel
