// Windows has no fork: the child is this same test program started again on the one test that
// asked for it. Run again, that test reaches the same run_in_child call, which then runs the
// body with the standard streams the parent listens on and ends the process; the calls before it
// in that test stand back without starting children of their own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "child_process.hpp"

namespace tolvane::test {
namespace {

constexpr auto child_time_limit = std::chrono::seconds(60);
constexpr const char* child_variable = "TOLVANE_TEST_CHILD";

// Which run_in_child call of the running test this is, from 1.
std::string next_call_key() {
  static std::string test_of_last_call;
  static int calls_in_test = 0;
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name =
      test == nullptr ? std::string() : std::string(test->test_suite_name()) + "." + test->name();
  if (name != test_of_last_call) {
    test_of_last_call = name;
    calls_in_test = 0;
  }
  return name + "#" + std::to_string(++calls_in_test);
}

// In a child: "<key> <output handle> <error handle>".
struct ChildOrder {
  std::string key;
  HANDLE output = nullptr;
  HANDLE error = nullptr;
};

bool read_child_order(ChildOrder& order) {
  const char* text = std::getenv(child_variable);
  if (text == nullptr) return false;
  const std::string value = text;
  const auto second = value.rfind(' ');
  const auto first = second == std::string::npos ? std::string::npos : value.rfind(' ', second - 1);
  if (first == std::string::npos) return false;
  order.key = value.substr(0, first);
  order.output = reinterpret_cast<HANDLE>(std::stoull(value.substr(first + 1, second - first - 1)));
  order.error = reinterpret_cast<HANDLE>(std::stoull(value.substr(second + 1)));
  return true;
}

void point_stream_at(int descriptor, HANDLE handle, DWORD standard) {
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (opened < 0 || _dup2(opened, descriptor) != 0) std::_Exit(125);
  SetStdHandle(standard, handle);
}

[[noreturn]] void run_as_child(const ChildOrder& order, const std::function<void()>& body) {
  std::fflush(nullptr);
  point_stream_at(1, order.output, STD_OUTPUT_HANDLE);
  point_stream_at(2, order.error, STD_ERROR_HANDLE);
  body();
  std::fflush(nullptr);
  std::_Exit(0);
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  Pipe() {
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreatePipe(&read, &write, &inheritable, 0)) throw std::runtime_error("CreatePipe failed");
    // Only the child's end is inherited.
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close_write();
    if (read != nullptr) CloseHandle(read);
  }
  void close_write() {
    if (write != nullptr) CloseHandle(write);
    write = nullptr;
  }
};

void drain(HANDLE from, std::string& into) {
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) into.append(buffer, got);
}

std::wstring quoted(const std::wstring& argument) {
  return L"\"" + argument + L"\"";
}

}  // namespace

ChildOutcome run_in_child(const std::function<void()>& body) {
  const std::string key = next_call_key();
  ChildOrder order;
  if (read_child_order(order)) {
    if (order.key == key) run_as_child(order, body);
    // An earlier call of the test the child reruns: its child has already been run.
    return ChildOutcome{true, 0, 0, {}, {}};
  }

  Pipe output;
  Pipe error;
  std::fflush(nullptr);
  const std::string order_text =
      key + " " + std::to_string(reinterpret_cast<std::uintptr_t>(output.write)) + " " +
      std::to_string(reinterpret_cast<std::uintptr_t>(error.write));
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  const std::string filter = key.substr(0, key.rfind('#'));
  std::wstring command =
      quoted(program) + L" --gtest_filter=" + std::wstring(filter.begin(), filter.end());

  // The child's own standard streams, where the test framework writes, go nowhere.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  const HANDLE nowhere =
      CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nowhere;
  startup.hStdOutput = nowhere;
  startup.hStdError = nowhere;
  PROCESS_INFORMATION process{};
  SetEnvironmentVariableA(child_variable, order_text.c_str());
  const BOOL started = CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process);
  SetEnvironmentVariableA(child_variable, nullptr);
  CloseHandle(nowhere);
  output.close_write();
  error.close_write();
  if (!started) throw std::runtime_error("CreateProcessW failed");
  CloseHandle(process.hThread);

  ChildOutcome outcome;
  std::thread error_reader([&] { drain(error.read, outcome.standard_error); });
  std::thread output_reader([&] { drain(output.read, outcome.standard_output); });
  const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(child_time_limit);
  const bool ended =
      WaitForSingleObject(process.hProcess, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
  if (!ended) {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, INFINITE);
  }
  output_reader.join();
  error_reader.join();
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  // Windows ends processes with a status alone; a child that had to be ended did not exit.
  outcome.exited = ended;
  outcome.exit_status = ended ? static_cast<int>(status) : 0;
  return outcome;
}

}  // namespace tolvane::test
