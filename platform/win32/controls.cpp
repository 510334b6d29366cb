#include "win32/detail/controls.hpp"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/detail/handle_table.hpp"
#include "win32/detail/modules.hpp"
#include "win32/windows.hpp"

namespace win32 {
namespace {

struct Controls {
  std::mutex mutex;
  std::map<int, int> metrics;
  std::optional<HMODULE> program_module;
  std::vector<testing::InjectedFailure> failures;
  std::map<testing::Call, int> calls;
  std::optional<testing::OriginatedError> originated;
};

Controls& controls() {
  static Controls instance;
  return instance;
}

}  // namespace

namespace detail {

std::optional<int> system_metric_override(int index) {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  const auto found = c.metrics.find(index);
  if (found == c.metrics.end()) return std::nullopt;
  return found->second;
}

std::optional<HMODULE> program_module_override() {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  return c.program_module;
}

std::optional<testing::InjectedFailure> injected_failure(testing::Call call) {
  std::optional<testing::InjectedFailure> chosen;
  {
    auto& c = controls();
    std::scoped_lock lock(c.mutex);
    const int occurrence = ++c.calls[call];
    for (const auto& failure : c.failures) {
      if (failure.call == call && failure.occurrence == occurrence) chosen = failure;
    }
  }
  if (chosen) SetLastError(chosen->last_error);
  return chosen;
}

void record_originated_error(HRESULT code, std::wstring message) {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  c.originated = testing::OriginatedError{code, std::move(message)};
}

}  // namespace detail

namespace testing {

void reset() {
  {
    auto& c = controls();
    std::scoped_lock lock(c.mutex);
    c.metrics.clear();
    c.program_module.reset();
    c.failures.clear();
    c.calls.clear();
    c.originated.reset();
  }
  SetLastError(ERROR_SUCCESS);
}

std::size_t open_handle_count() {
  return detail::open_object_count();
}

void set_system_metric(int index, int value) {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  c.metrics[index] = value;
}

void use_program_module(HMODULE module) {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  c.program_module = module;
}

void inject_failure(const InjectedFailure& failure) {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  c.failures.push_back(failure);
}

std::optional<OriginatedError> last_originated_error() {
  auto& c = controls();
  std::scoped_lock lock(c.mutex);
  return c.originated;
}

std::optional<std::span<const BYTE>> resource_bytes(HMODULE module, WORD type, WORD id) {
  auto found = detail::find_resource(module, type, id);
  if (!found) return std::nullopt;
  return *found;
}

}  // namespace testing
}  // namespace win32
