// https://url.spec.whatwg.org/#concept-basic-url-parser
//
// The state machine of the basic URL parser, one member function per state, named and ordered as
// the standard names and orders them, with its step numbers. Three departures keep it fast
// without changing a result:
// - The URL is written straight into its serialization: every state appends to href in the
//   serializer's order, and a buffer that holds raw input is kept as a range of the input.
// - Where a state would take the same "append" step for a run of code points, it takes the run
//   at once and leaves the pointer on its last code point.
// - The parser works on UTF-8 bytes. Every code point that a state tests for is ASCII, and every
//   percent-encode set holds all non-ASCII code points, so bytes give the same result.
// The state override (used only by the URL API's setters) is not implemented.

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "url/code_points.hpp"
#include "url/host_parser.hpp"
#include "url/input_preprocessing.hpp"
#include "url/percent_encoding.hpp"
#include "url/special_schemes.hpp"
#include "url/url_record.hpp"

namespace url {

using namespace code_points;

namespace {

// https://url.spec.whatwg.org/#single-dot-path-segment
bool is_single_dot_segment(std::string_view s) {
  return s == "." || (s.size() == 3 && s[0] == '%' && s[1] == '2' && to_ascii_lower(s[2]) == 'e');
}

// https://url.spec.whatwg.org/#double-dot-path-segment
bool is_double_dot_segment(std::string_view s) {
  const auto is_dot = [](std::string_view part) { return is_single_dot_segment(part); };
  if (s == "..") return true;
  if (s.size() == 4)
    return (s[0] == '.' && is_dot(s.substr(1))) || (s[3] == '.' && is_dot(s.substr(0, 3)));
  return s.size() == 6 && is_dot(s.substr(0, 3)) && is_dot(s.substr(3));
}

// The code points at which runs of the authority, host and path states stop, as bit flags.
enum StopFlag : uint8_t {
  path_end = 1,     // "/", "?", "#"
  backslash = 2,    // "\\", a path separator of special URLs
  at_sign = 4,      // "@"
  host_syntax = 8,  // ":", "[", "]"
};

constexpr std::array<uint8_t, 256> stop_flags = [] {
  std::array<uint8_t, 256> flags{};
  flags['/'] = flags['?'] = flags['#'] = path_end;
  flags['\\'] = backslash;
  flags['@'] = at_sign;
  flags[':'] = flags['['] = flags[']'] = host_syntax;
  return flags;
}();

bool is_scheme_code_point(int c) {
  return is_ascii_alphanumeric(c) || c == '+' || c == '-' || c == '.';
}

}  // namespace

class BasicUrlParser {
 public:
  BasicUrlParser(std::string_view input, const Url* base) : raw_input_(input), base_(base) {}

  std::expected<Url, ParseError> run();

 private:
  enum class State : uint8_t {
    scheme_start,
    scheme,
    no_scheme,
    special_relative_or_authority,
    path_or_authority,
    relative,
    relative_slash,
    special_authority_slashes,
    special_authority_ignore_slashes,
    authority,
    host,
    port,
    file,
    file_slash,
    file_host,
    path_start,
    path,
    opaque_path,
    query,
    fragment,
  };
  using Step = std::expected<void, ParseError>;
  static constexpr size_t npos = std::string::npos;

  Step scheme_start_state(int c);
  Step scheme_state(int c);
  Step no_scheme_state(int c);
  Step special_relative_or_authority_state(int c);
  Step path_or_authority_state(int c);
  Step relative_state(int c);
  Step relative_slash_state(int c);
  Step special_authority_slashes_state(int c);
  Step special_authority_ignore_slashes_state(int c);
  Step authority_state(int c);
  Step host_state(int c);
  Step port_state(int c);
  Step file_state(int c);
  Step file_slash_state(int c);
  Step file_host_state(int c);
  Step path_start_state(int c);
  Step path_state(int c);
  Step opaque_path_state(int c);
  Step query_state(int c);
  Step fragment_state(int c);
  Step dispatch(int c);

  // The input around the pointer.
  size_t size() const { return input_.size(); }
  int code_point_at(int64_t position) const {
    return position >= 0 && static_cast<size_t>(position) < size()
               ? static_cast<unsigned char>(input_[static_cast<size_t>(position)])
               : eof;
  }
  size_t here() const { return static_cast<size_t>(pointer_); }
  // https://url.spec.whatwg.org/#remaining: the code points after the pointer.
  bool remaining_starts_with(char c) const { return code_point_at(pointer_ + 1) == c; }
  // The code points from the pointer to the end.
  std::string_view from_pointer() const { return input_.substr(here()); }
  // The raw-input buffer: the code points from buffer_start_ up to the pointer.
  std::string_view buffer() const { return input_.substr(buffer_start_, here() - buffer_start_); }
  // Moves the pointer to the last code point before `end` of the run that starts at the pointer
  // and whose code points satisfy `in_run`; returns that run.
  template <typename Predicate>
  std::string_view take_run(Predicate in_run) {
    size_t end = here();
    while (end < size() && in_run(static_cast<unsigned char>(input_[end]))) ++end;
    const std::string_view run = input_.substr(here(), end - here());
    if (!run.empty()) pointer_ = static_cast<int64_t>(end) - 1;
    return run;
  }
  // EOF, "/", "?", "#", and for special URLs "\\".
  bool is_path_delimiter(int c) const { return c == eof || (stop_flags[c] & path_stop_) != 0; }
  // The run from the pointer up to the first code point with one of `flags`.
  std::string_view take_run_until(uint8_t flags) {
    return take_run([flags](unsigned char ch) { return (stop_flags[ch] & flags) == 0; });
  }

  // Writing components into href.
  std::string_view scheme() const { return std::string_view(out_).substr(0, url_.scheme_end_); }
  void components_end_here();
  void set_scheme();
  void enter_authority_state();
  void finish_userinfo();
  Step set_host(std::string_view input);
  void authority_ends_here();
  void begin_query();
  void drop_query();
  void begin_fragment();
  void shorten_path();
  void copy_base_scheme();
  void copy_base_authority();
  void copy_base_host();
  void copy_base_path();
  void copy_base_query();
  void finish();

  std::string_view raw_input_;
  std::string storage_;
  std::string_view input_;
  const Url* base_;
  Url url_;
  std::string& out_ = url_.href_;
  State state_ = State::scheme_start;
  int64_t pointer_ = 0;
  size_t buffer_start_ = 0;
  // The path state's buffer is the segment being written, from segment_start_ to the end of href.
  size_t segment_start_ = npos;
  size_t password_token_ = npos;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
  uint8_t path_stop_ = path_end;
};

std::expected<Url, ParseError> BasicUrlParser::run() {
  if (raw_input_.size() > std::numeric_limits<uint32_t>::max()) {
    return std::unexpected(ParseError::overflow);
  }
  // 1-3. Scalar values, trimmed, without tabs and newlines.
  input_ = preprocess_input(raw_input_, storage_);
  out_.reserve(input_.size() + (base_ ? base_->href_.size() : 0) + 8);

  // 4-9. Run the state machine; the pointer visits each code point and then the end once.
  while (true) {
    if (const Step step = dispatch(code_point_at(pointer_)); !step) {
      return std::unexpected(step.error());
    }
    if (pointer_ >= static_cast<int64_t>(size())) break;
    ++pointer_;
  }
  finish();
  return std::move(url_);
}

BasicUrlParser::Step BasicUrlParser::dispatch(int c) {
  switch (state_) {
    case State::scheme_start:
      return scheme_start_state(c);
    case State::scheme:
      return scheme_state(c);
    case State::no_scheme:
      return no_scheme_state(c);
    case State::special_relative_or_authority:
      return special_relative_or_authority_state(c);
    case State::path_or_authority:
      return path_or_authority_state(c);
    case State::relative:
      return relative_state(c);
    case State::relative_slash:
      return relative_slash_state(c);
    case State::special_authority_slashes:
      return special_authority_slashes_state(c);
    case State::special_authority_ignore_slashes:
      return special_authority_ignore_slashes_state(c);
    case State::authority:
      return authority_state(c);
    case State::host:
      return host_state(c);
    case State::port:
      return port_state(c);
    case State::file:
      return file_state(c);
    case State::file_slash:
      return file_slash_state(c);
    case State::file_host:
      return file_host_state(c);
    case State::path_start:
      return path_start_state(c);
    case State::path:
      return path_state(c);
    case State::opaque_path:
      return opaque_path_state(c);
    case State::query:
      return query_state(c);
    case State::fragment:
      return fragment_state(c);
  }
  return {};
}

// https://url.spec.whatwg.org/#scheme-start-state
BasicUrlParser::Step BasicUrlParser::scheme_start_state(int c) {
  // 1. The scheme's buffer is the start of href, lower-cased as it is written.
  if (is_ascii_alpha(c)) {
    out_.push_back(to_ascii_lower(static_cast<char>(c)));
    state_ = State::scheme;
    return {};
  }
  // 2. (3 needs a state override.)
  state_ = State::no_scheme;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#scheme-state
BasicUrlParser::Step BasicUrlParser::scheme_state(int c) {
  // 1.
  if (is_scheme_code_point(c)) {
    for (char ch : take_run(is_scheme_code_point)) out_.push_back(to_ascii_lower(ch));
    return {};
  }
  if (c == ':') {
    // 2.2 and 2.4. The buffer already stands where the scheme belongs.
    set_scheme();
    // 2.5.
    if (scheme() == "file") {
      state_ = State::file;
      return {};
    }
    // 2.6.
    if (url_.special_ && base_ != nullptr && base_->scheme() == scheme()) {
      state_ = State::special_relative_or_authority;
      return {};
    }
    // 2.7.
    if (url_.special_) {
      state_ = State::special_authority_slashes;
      return {};
    }
    // 2.8.
    if (remaining_starts_with('/')) {
      state_ = State::path_or_authority;
      ++pointer_;
      return {};
    }
    // 2.9.
    url_.opaque_path_ = true;
    state_ = State::opaque_path;
    return {};
  }
  // 3. Not a scheme after all: start over without one.
  out_.clear();
  state_ = State::no_scheme;
  pointer_ = -1;
  return {};
}

// https://url.spec.whatwg.org/#no-scheme-state
BasicUrlParser::Step BasicUrlParser::no_scheme_state(int c) {
  // 1.
  if (base_ == nullptr) return std::unexpected(ParseError::relative_url_without_base);
  if (base_->opaque_path_ && c != '#') {
    return std::unexpected(ParseError::relative_url_with_opaque_base);
  }
  // 2.
  if (base_->opaque_path_) {
    copy_base_scheme();
    copy_base_path();
    copy_base_query();
    begin_fragment();
    return {};
  }
  // 3-4.
  state_ = base_->scheme() != "file" ? State::relative : State::file;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#special-relative-or-authority-state
BasicUrlParser::Step BasicUrlParser::special_relative_or_authority_state(int c) {
  // 1.
  if (c == '/' && remaining_starts_with('/')) {
    state_ = State::special_authority_ignore_slashes;
    ++pointer_;
    return {};
  }
  // 2.
  state_ = State::relative;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#path-or-authority-state
BasicUrlParser::Step BasicUrlParser::path_or_authority_state(int c) {
  // 1.
  if (c == '/') {
    enter_authority_state();
    return {};
  }
  // 2.
  state_ = State::path;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#relative-state
BasicUrlParser::Step BasicUrlParser::relative_state(int c) {
  // 1-2.
  copy_base_scheme();
  // 3-4.
  if (c == '/' || (url_.special_ && c == '\\')) {
    state_ = State::relative_slash;
    return {};
  }
  // 5.1.
  copy_base_authority();
  copy_base_path();
  copy_base_query();
  // 5.2.
  if (c == '?') {
    drop_query();
    begin_query();
  } else if (c == '#') {
    // 5.3.
    begin_fragment();
  } else if (c != eof) {
    // 5.4.
    drop_query();
    shorten_path();
    state_ = State::path;
    --pointer_;
  }
  return {};
}

// https://url.spec.whatwg.org/#relative-slash-state
BasicUrlParser::Step BasicUrlParser::relative_slash_state(int c) {
  // 1.
  if (url_.special_ && (c == '/' || c == '\\')) {
    state_ = State::special_authority_ignore_slashes;
    return {};
  }
  // 2.
  if (c == '/') {
    enter_authority_state();
    return {};
  }
  // 3.
  copy_base_authority();
  state_ = State::path;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#special-authority-slashes-state
BasicUrlParser::Step BasicUrlParser::special_authority_slashes_state(int c) {
  // 1.
  if (c == '/' && remaining_starts_with('/')) {
    state_ = State::special_authority_ignore_slashes;
    ++pointer_;
    return {};
  }
  // 2.
  state_ = State::special_authority_ignore_slashes;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#special-authority-ignore-slashes-state
BasicUrlParser::Step BasicUrlParser::special_authority_ignore_slashes_state(int c) {
  // 1. (2: further slashes are skipped.)
  if (c != '/' && c != '\\') {
    --pointer_;
    enter_authority_state();
  }
  return {};
}

// https://url.spec.whatwg.org/#authority-state
BasicUrlParser::Step BasicUrlParser::authority_state(int c) {
  // 1. An "@" makes the buffer userinfo; only the last "@" ends it, earlier ones become "%40".
  if (c == '@') {
    // 1.2-1.3.
    if (at_sign_seen_) out_ += "%40";
    at_sign_seen_ = true;
    // 1.4. The first ":" of all userinfo separates the username from the password.
    std::string_view userinfo = buffer();
    if (!password_token_seen_) {
      const size_t colon = userinfo.find(':');
      append_percent_encoded(out_, userinfo.substr(0, colon), userinfo_set);
      if (colon != std::string_view::npos) {
        password_token_seen_ = true;
        password_token_ = out_.size();
        out_.push_back(':');
        userinfo.remove_prefix(colon + 1);
      } else {
        userinfo = {};
      }
    }
    append_percent_encoded(out_, userinfo, userinfo_set);
    // 1.5.
    buffer_start_ = here() + 1;
    return {};
  }
  // 2. The authority ends; what the buffer holds is the host, which the host state reads again.
  if (is_path_delimiter(c)) {
    if (at_sign_seen_ && buffer().empty()) return std::unexpected(ParseError::empty_host);
    pointer_ = static_cast<int64_t>(buffer_start_) - 1;
    finish_userinfo();
    state_ = State::host;
    return {};
  }
  // 3.
  take_run_until(path_stop_ | at_sign);
  return {};
}

// https://url.spec.whatwg.org/#host-state
BasicUrlParser::Step BasicUrlParser::host_state(int c) {
  // 1 needs a state override.
  // 2. A ":" outside brackets ends the host and starts the port.
  if (c == ':' && !inside_brackets_) {
    if (buffer().empty()) return std::unexpected(ParseError::empty_host);
    if (Step host = set_host(buffer()); !host) return host;
    state_ = State::port;
    buffer_start_ = here() + 1;
    return {};
  }
  // 3.
  if (is_path_delimiter(c)) {
    const std::string_view host = buffer();
    --pointer_;
    if (url_.special_ && host.empty()) return std::unexpected(ParseError::empty_host);
    if (Step parsed = set_host(host); !parsed) return parsed;
    authority_ends_here();
    state_ = State::path_start;
    return {};
  }
  // 4.
  if (c == '[') inside_brackets_ = true;
  if (c == ']') inside_brackets_ = false;
  if (c != '[' && c != ']') {
    take_run_until(path_stop_ | host_syntax);
  }
  return {};
}

// https://url.spec.whatwg.org/#port-state
BasicUrlParser::Step BasicUrlParser::port_state(int c) {
  // 1.
  if (is_ascii_digit(c)) {
    take_run(is_ascii_digit);
    return {};
  }
  // 2.
  if (is_path_delimiter(c)) {
    // 2.1.
    if (const std::string_view digits = buffer(); !digits.empty()) {
      uint32_t port = 0;
      for (char digit : digits) {
        port = port * 10 + static_cast<uint32_t>(digit - '0');
        if (port > 65535) return std::unexpected(ParseError::invalid_port);
      }
      if (default_port(scheme()) != port) {
        url_.port_ = static_cast<uint16_t>(port);
        char text[6];
        const auto written = std::to_chars(text, text + sizeof text, port);
        out_.push_back(':');
        out_.append(text, written.ptr);
      }
    }
    authority_ends_here();
    // 2.3.
    state_ = State::path_start;
    --pointer_;
    return {};
  }
  // 3.
  return std::unexpected(ParseError::invalid_port);
}

// https://url.spec.whatwg.org/#file-state
BasicUrlParser::Step BasicUrlParser::file_state(int c) {
  // 1-2. The scheme is "file" (written already unless the base gave it) and the host empty.
  if (out_.empty()) {
    out_ = "file";
    set_scheme();
  }
  out_ += "//";
  url_.host_.kind = HostKind::empty;
  components_end_here();
  // 3.
  if (c == '/' || c == '\\') {
    state_ = State::file_slash;
    return {};
  }
  // 4.
  if (base_ != nullptr && base_->scheme() == "file") {
    // 4.1.
    copy_base_host();
    copy_base_path();
    copy_base_query();
    if (c == '?') {
      // 4.2.
      drop_query();
      begin_query();
    } else if (c == '#') {
      // 4.3.
      begin_fragment();
    } else if (c != eof) {
      // 4.4.
      drop_query();
      if (!starts_with_windows_drive_letter(from_pointer())) {
        shorten_path();
      } else {
        out_.resize(url_.path_start_);
      }
      state_ = State::path;
      --pointer_;
    }
    return {};
  }
  // 5.
  state_ = State::path;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#file-slash-state
BasicUrlParser::Step BasicUrlParser::file_slash_state(int c) {
  // 1.
  if (c == '/' || c == '\\') {
    state_ = State::file_host;
    buffer_start_ = here() + 1;
    return {};
  }
  // 2.1.
  if (base_ != nullptr && base_->scheme() == "file") {
    copy_base_host();
    // 2.1.2. Keep the base's drive letter.
    const std::string_view base_path = base_->pathname();
    const std::string_view first_segment =
        base_path.empty() ? base_path : base_path.substr(1, base_path.find('/', 1) - 1);
    if (!starts_with_windows_drive_letter(from_pointer()) &&
        is_normalized_windows_drive_letter(first_segment)) {
      out_.push_back('/');
      out_.append(first_segment);
    }
  }
  // 2.2.
  state_ = State::path;
  --pointer_;
  return {};
}

// https://url.spec.whatwg.org/#file-host-state
BasicUrlParser::Step BasicUrlParser::file_host_state(int c) {
  // 1.
  if (c == eof || c == '/' || c == '\\' || c == '?' || c == '#') {
    const std::string_view host = buffer();
    --pointer_;
    // 1.1. "file://C:/" names a drive, not a host: the buffer starts the path.
    if (is_windows_drive_letter(host)) {
      out_.push_back('/');
      segment_start_ = out_.size();
      out_.append(host);
      state_ = State::path;
      return {};
    }
    // 1.2. The host stays empty.
    if (host.empty()) {
      state_ = State::path_start;
      return {};
    }
    // 1.3.
    out_.resize(url_.host_start_);
    if (Step parsed = set_host(host); !parsed) return parsed;
    if (url_.host_.kind == HostKind::domain && url_.hostname() == "localhost") {
      out_.resize(url_.host_start_);
      url_.host_.kind = HostKind::empty;
      url_.host_end_ = out_.size();
    }
    authority_ends_here();
    state_ = State::path_start;
    return {};
  }
  // 2.
  take_run([](int ch) { return ch != '/' && ch != '\\' && ch != '?' && ch != '#'; });
  return {};
}

// https://url.spec.whatwg.org/#path-start-state
BasicUrlParser::Step BasicUrlParser::path_start_state(int c) {
  // 1.
  if (url_.special_) {
    state_ = State::path;
    if (c != '/' && c != '\\') --pointer_;
    return {};
  }
  // 2.
  if (c == '?') {
    begin_query();
    return {};
  }
  // 3.
  if (c == '#') {
    begin_fragment();
    return {};
  }
  // 4. (5 needs a state override.)
  if (c != eof) {
    state_ = State::path;
    if (c != '/') --pointer_;
  }
  return {};
}

// https://url.spec.whatwg.org/#path-state
BasicUrlParser::Step BasicUrlParser::path_state(int c) {
  // A segment is written after its "/" as it is read; the buffer is what follows that "/".
  if (segment_start_ == npos) {
    out_.push_back('/');
    segment_start_ = out_.size();
  }
  // 1. The segment ends.
  if (is_path_delimiter(c)) {
    const std::string_view segment = std::string_view(out_).substr(segment_start_);
    const bool at_slash = c == '/' || (url_.special_ && c == '\\');
    if (is_double_dot_segment(segment)) {
      // 1.2. ".." removes itself and the segment before it.
      out_.resize(segment_start_ - 1);
      shorten_path();
      if (!at_slash) out_.push_back('/');
    } else if (is_single_dot_segment(segment)) {
      // 1.3. "." removes itself.
      out_.resize(segment_start_ - 1);
      if (!at_slash) out_.push_back('/');
    } else if (scheme() == "file" && segment_start_ - 1 == url_.path_start_ &&
               is_windows_drive_letter(segment)) {
      // 1.4.1. The first segment of a file path may be a drive letter, written with ":".
      out_[segment_start_ + 1] = ':';
    }
    // 1.5.
    segment_start_ = npos;
    // 1.6-1.7.
    if (c == '?') begin_query();
    if (c == '#') begin_fragment();
    return {};
  }
  // 2.
  append_percent_encoded(out_, take_run_until(path_stop_), path_set);
  return {};
}

// https://url.spec.whatwg.org/#cannot-be-a-base-url-path-state
BasicUrlParser::Step BasicUrlParser::opaque_path_state(int c) {
  // 1.
  if (c == '?') {
    begin_query();
  } else if (c == '#') {
    // 2.
    begin_fragment();
  } else if (c != eof) {
    // 3.
    append_percent_encoded(out_, take_run([](int ch) { return ch != '?' && ch != '#'; }),
                           c0_control_set);
  }
  return {};
}

// https://url.spec.whatwg.org/#query-state
BasicUrlParser::Step BasicUrlParser::query_state(int c) {
  // 2. The standard collects the query and encodes it at its end; since the encoding is always
  // UTF-8, encoding each code point as it comes gives the same text.
  if (c == '#') {
    begin_fragment();
    return {};
  }
  // 3.
  if (c != eof) {
    append_percent_encoded(out_, take_run([](int ch) { return ch != '#'; }),
                           url_.special_ ? special_query_set : query_set);
  }
  return {};
}

// https://url.spec.whatwg.org/#fragment-state
BasicUrlParser::Step BasicUrlParser::fragment_state(int c) {
  // 1.
  if (c != eof) append_percent_encoded(out_, take_run([](int) { return true; }), fragment_set);
  return {};
}

// Sets every component after the current end of href to empty there.
void BasicUrlParser::components_end_here() {
  const size_t end = out_.size();
  url_.username_start_ = url_.username_end_ = url_.password_start_ = url_.password_end_ = end;
  url_.host_start_ = url_.host_end_ = url_.authority_end_ = url_.path_start_ = end;
}

// href so far is the scheme.
void BasicUrlParser::set_scheme() {
  url_.scheme_end_ = out_.size();
  out_.push_back(':');
  url_.special_ = is_special_scheme(this->scheme());
  path_stop_ = url_.special_ ? path_end | backslash : path_end;
  components_end_here();
}

// The authority state's URL has a host, so "//" comes next in href.
void BasicUrlParser::enter_authority_state() {
  out_ += "//";
  components_end_here();
  buffer_start_ = here() + 1;
  state_ = State::authority;
}

// Puts "@" after userinfo, drops a ":" that no password follows, and drops all when both the
// username and the password are empty.
void BasicUrlParser::finish_userinfo() {
  const size_t end = out_.size();
  url_.username_end_ = password_token_seen_ ? password_token_ : end;
  url_.password_start_ = password_token_seen_ ? password_token_ + 1 : end;
  url_.password_end_ = end;
  if (password_token_seen_ && url_.password_start_ == end) {
    out_.pop_back();
    url_.password_start_ = url_.password_end_ = url_.username_end_;
  }
  if (url_.username_start_ == url_.username_end_ && url_.password_start_ == url_.password_end_) {
    out_.resize(url_.username_start_);
    components_end_here();
    return;
  }
  out_.push_back('@');
  url_.host_start_ = url_.host_end_ = url_.authority_end_ = url_.path_start_ = out_.size();
}

BasicUrlParser::Step BasicUrlParser::set_host(std::string_view input) {
  url_.host_start_ = out_.size();
  auto host = append_parsed_host(out_, input, !url_.special_);
  if (!host) return std::unexpected(host.error());
  url_.host_ = *host;
  url_.host_end_ = out_.size();
  authority_ends_here();
  return {};
}

void BasicUrlParser::authority_ends_here() {
  url_.authority_end_ = url_.path_start_ = out_.size();
}

void BasicUrlParser::begin_query() {
  url_.query_start_ = out_.size();
  out_.push_back('?');
  state_ = State::query;
}

// The query is last in href whenever it is set to null.
void BasicUrlParser::drop_query() {
  if (url_.query_start_ == npos) return;
  out_.resize(url_.query_start_);
  url_.query_start_ = npos;
}

void BasicUrlParser::begin_fragment() {
  url_.fragment_start_ = out_.size();
  out_.push_back('#');
  state_ = State::fragment;
}

// https://url.spec.whatwg.org/#shorten-a-urls-path
// The path is last in href whenever it is shortened.
void BasicUrlParser::shorten_path() {
  // 1. (The path is not opaque.)
  const std::string_view path = std::string_view(out_).substr(url_.path_start_);
  // 2. A lone drive letter of a file path stays.
  if (scheme() == "file" && path.size() == 3 &&
      is_normalized_windows_drive_letter(path.substr(1))) {
    return;
  }
  // 3.
  if (!path.empty()) out_.resize(url_.path_start_ + path.rfind('/'));
}

void BasicUrlParser::copy_base_scheme() {
  out_.assign(base_->href_, 0, base_->scheme_end_);
  set_scheme();
}

// Username, password, host and port. href so far is the base's scheme, so base offsets hold.
void BasicUrlParser::copy_base_authority() {
  const Url& base = *base_;
  out_.append(base.href_, base.scheme_end_ + 1, base.authority_end_ - (base.scheme_end_ + 1));
  url_.username_start_ = base.username_start_;
  url_.username_end_ = base.username_end_;
  url_.password_start_ = base.password_start_;
  url_.password_end_ = base.password_end_;
  url_.host_start_ = base.host_start_;
  url_.host_end_ = base.host_end_;
  url_.host_ = base.host_;
  url_.port_ = base.port_;
  authority_ends_here();
}

// The host of a file base; file URLs have neither credentials nor a port.
void BasicUrlParser::copy_base_host() {
  out_.resize(url_.host_start_);
  out_.append(base_->hostname());
  url_.host_ = base_->host_;
  url_.host_end_ = out_.size();
  authority_ends_here();
}

void BasicUrlParser::copy_base_path() {
  url_.path_start_ = out_.size();
  out_.append(base_->pathname());
  url_.opaque_path_ = base_->opaque_path_;
}

void BasicUrlParser::copy_base_query() {
  if (base_->query_start_ == npos) return;
  url_.query_start_ = out_.size();
  out_.append(base_->href_, base_->query_start_, base_->query_end() - base_->query_start_);
}

// https://url.spec.whatwg.org/#concept-url-serializer
void BasicUrlParser::finish() {
  url_.path_end_ = url_.query_start_ != npos      ? url_.query_start_
                   : url_.fragment_start_ != npos ? url_.fragment_start_
                                                  : out_.size();
  // 3. Without a host, a path whose first segment is empty would read back as a host: "/." goes
  // before it, outside the pathname.
  const std::string_view path = url_.pathname();
  if (url_.host_.kind == HostKind::none && !url_.opaque_path_ && path.starts_with("//")) {
    out_.insert(url_.path_start_, "/.");
    url_.path_start_ += 2;
    url_.path_end_ += 2;
    if (url_.query_start_ != npos) url_.query_start_ += 2;
    if (url_.fragment_start_ != npos) url_.fragment_start_ += 2;
  }
}

std::expected<Url, ParseError> parse(std::string_view input, const Url* base) {
  return BasicUrlParser(input, base).run();
}

}  // namespace url
