#include "shell/bridge/bounded_json.hpp"

#include <string>
#include <utility>
#include <vector>

namespace shell {

namespace {

using json = nlohmann::json;

// Builds the document from the parser's events with a stack of its open containers, as the
// library's own builder does, but only up to the depth limit.
class BoundedBuilder {
 public:
  using number_integer_t = json::number_integer_t;
  using number_unsigned_t = json::number_unsigned_t;
  using number_float_t = json::number_float_t;
  using string_t = json::string_t;
  using binary_t = json::binary_t;

  BoundedBuilder(std::size_t max_depth, BoundedJson& result)
      : max_depth_(max_depth), result_(result) {}

  bool null() { return add(nullptr); }
  bool boolean(bool value) { return add(value); }
  bool number_integer(number_integer_t value) { return add(value); }
  bool number_unsigned(number_unsigned_t value) { return add(value); }
  bool number_float(number_float_t value, const string_t&) { return add(value); }
  bool string(string_t& value) { return add(std::move(value)); }
  bool binary(binary_t& value) { return add(json::binary(std::move(value))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(string_t& name) {
    if (skipped_depth_ == 0) key_ = std::move(name);
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // The lexer names this fault only in its message.
    const bool surrogate = std::string_view(e.what()).find("surrogate U+") != std::string::npos;
    note_fault(surrogate ? JsonFault::lone_surrogate : JsonFault::malformed, position);
    return false;
  }

 private:
  // Where `value` goes: the root, the end of the open array, or the open object's current key.
  json* insert(json value) {
    if (open_.empty()) {
      result_.document = std::move(value);
      return &result_.document;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = std::move(value);
    return &slot;
  }

  bool add(json value) {
    if (skipped_depth_ == 0) insert(std::move(value));
    return true;
  }

  bool open(json container) {
    if (skipped_depth_ > 0 || open_.size() == max_depth_) {
      if (skipped_depth_++ == 0) note_fault(JsonFault::too_deep, 0);
      return true;
    }
    open_.push_back(insert(std::move(container)));
    return true;
  }

  bool close() {
    if (skipped_depth_ > 0) {
      --skipped_depth_;
    } else {
      open_.pop_back();
    }
    return true;
  }

  void note_fault(JsonFault fault, std::size_t offset) {
    if (result_.fault != JsonFault::none) return;
    result_.fault = fault;
    result_.fault_offset = offset;
  }

  std::size_t max_depth_;
  BoundedJson& result_;
  std::vector<json*> open_;
  std::size_t skipped_depth_ = 0;  // containers open beyond the limit
  string_t key_;
};

}  // namespace

BoundedJson read_bounded_json(std::string_view text, std::size_t max_depth) {
  BoundedJson result;
  BoundedBuilder builder(max_depth, result);
  json::sax_parse(text.begin(), text.end(), &builder);
  return result;
}

}  // namespace shell
