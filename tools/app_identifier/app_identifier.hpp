#pragma once

#include <string>
#include <string_view>

namespace tolvane::tools {

// The identifier used when the address yields none.
inline constexpr std::string_view fallback_app_identifier = "app.tolvane.desktop";

// The application identifier for the web application at `address`: the labels of its domain
// host in reverse order, as in "example.tolvane.app" for "https://app.tolvane.example/". The
// parser has already lower-cased the domain and written international labels in their ASCII
// form ("xn--..."). Since the identifier names the browser profile's folder, it is only taken
// when every label is letters, digits and hyphens; an address that does not parse, a host that
// is an IP address, opaque or empty, and a domain with other characters or empty labels all
// give the fallback.
std::string app_identifier_for(std::string_view address);

}  // namespace tolvane::tools
