#pragma once

// The WHATWG URL parser and the origins of URLs: parse() turns text into a Url, origin_of() gives
// its WebOrigin. Everything of the library is reachable from this header.

#include "url/host.hpp"         // IWYU pragma: export
#include "url/parse_error.hpp"  // IWYU pragma: export
#include "url/url_record.hpp"   // IWYU pragma: export
#include "url/web_origin.hpp"   // IWYU pragma: export
