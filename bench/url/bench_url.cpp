// Parse + origin per URL, over the web-platform-tests inputs and over a corpus shaped like real
// traffic. The counter per_url (time per URL) is the figure to read.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "url/url.hpp"
#include "wpt_cases.hpp"

namespace {

struct Job {
  std::string input;
  std::optional<url::Url> base;
};

std::vector<Job> wpt_jobs() {
  std::vector<Job> jobs;
  const auto cases = url_test::load_wpt_cases(URL_WPT_DATA);
  if (!cases) {
    std::fprintf(stderr, "%s\n", cases.error().c_str());
    return jobs;
  }
  for (const url_test::WptCase& c : *cases) {
    Job job{c.input, std::nullopt};
    if (c.base) {
      auto base = url::parse(*c.base);
      if (!base) continue;
      job.base = std::move(*base);
    }
    jobs.push_back(std::move(job));
  }
  return jobs;
}

// Typical addresses of a web application, long query strings, international and IPv6 hosts,
// and relative references resolved against a page.
std::vector<Job> realistic_jobs() {
  std::vector<Job> jobs;
  const auto absolute = [&](std::string input) {
    jobs.push_back({std::move(input), std::nullopt});
  };
  for (int i = 0; i < 40; ++i) {
    const std::string n = std::to_string(i);
    absolute("https://app.tolvane.example/projects/" + n + "/uploads?page=" + n +
             "&sort=date#list");
    absolute("https://app.tolvane.example/");
    absolute("https://cdn.tolvane.example/assets/app-" + n + ".js");
    absolute("https://api.tolvane.example:8443/v2/items/" + n + "?fields=id,name,created_at");
    absolute("http://localhost:3000/dev/" + n);
  }
  std::string query = "https://search.example/results?";
  for (int i = 0; i < 60; ++i)
    query += "filter" + std::to_string(i) + "=value%20" + std::to_string(i) + "&";
  for (int i = 0; i < 10; ++i) absolute(query + "utm_source=mail&q=caf\xC3\xA9+cr\xC3\xA8me");
  for (const char* idn : {"https://b\xC3\xBC"
                          "cher.example/katalog",
                          "https://\xE6\x97\xA5\xE6\x9C\xAC.jp/",
                          "https://m\xC3\xBCnchen.example/stra\xC3\x9F"
                          "e?x=1",
                          "http://xn--nxasmq6b.example/"}) {
    for (int i = 0; i < 5; ++i) absolute(idn);
  }
  for (const char* ip : {"http://[2001:db8::1]:8080/status", "http://[::ffff:192.0.2.1]/",
                         "http://192.168.0.10/admin", "https://[fe80::1ff:fe23:4567:890a]/"}) {
    for (int i = 0; i < 5; ++i) absolute(ip);
  }
  const url::Url page =
      url::parse("https://app.tolvane.example/projects/7/uploads/index.html").value();
  for (const char* relative : {"../settings", "./photo.jpg?size=large", "/logout", "#top",
                               "?page=2", "//cdn.tolvane.example/x.css"}) {
    for (int i = 0; i < 10; ++i) jobs.push_back({relative, page});
  }
  return jobs;
}

void run(benchmark::State& state, const std::vector<Job>& jobs) {
  for (auto _ : state) {
    for (const Job& job : jobs) {
      auto parsed = url::parse(job.input, job.base ? &*job.base : nullptr);
      if (parsed) benchmark::DoNotOptimize(url::origin_of(*parsed));
      benchmark::DoNotOptimize(parsed);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * jobs.size()));
  // Seconds per URL, printed with an SI prefix ("312n" is 312 ns).
  state.counters["per_url"] = benchmark::Counter(
      static_cast<double>(jobs.size()),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ParseAndOrigin_WptInputs(benchmark::State& state) {
  static const std::vector<Job> jobs = wpt_jobs();
  run(state, jobs);
}
BENCHMARK(BM_ParseAndOrigin_WptInputs);

void BM_ParseAndOrigin_Realistic(benchmark::State& state) {
  static const std::vector<Job> jobs = realistic_jobs();
  run(state, jobs);
}
BENCHMARK(BM_ParseAndOrigin_Realistic);

void BM_ParseAndOrigin_TypicalAppUrl(benchmark::State& state) {
  static const std::vector<Job> jobs = {
      {"https://app.tolvane.example/projects/42/uploads?page=3&sort=date#list", std::nullopt}};
  run(state, jobs);
}
BENCHMARK(BM_ParseAndOrigin_TypicalAppUrl);

}  // namespace

BENCHMARK_MAIN();
