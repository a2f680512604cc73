/*
 * Runs each check in the shipped table against a scripted fake model and confirms that the check
 * ends exactly as its row says. Each Row names a check by position and can install a fault into
 * fake_model::behaviour or swap in a body of its own. It also gives the failure it expects, the
 * exact stderr text and the full call record. The test resets the fake, applies the fault and runs
 * the check with stderr captured. It then compares the status name, the captured text and
 * fake_model::calls against the row. The helpers above the table build faults and the expected
 * call strings that the rows share.
 */
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "capture.hpp"
#include "case_name.hpp"
#include "checks.hpp"
#include "checks/table.hpp"
#include "fake_model.hpp"
#include "nuvrel_null_fluid/model.hpp"
#include "runner/check.hpp"

namespace nuvrel_null_fluid::checks {
namespace {

using fake_model::behaviour;

// A quiet NaN fails every ordered comparison, so rows use it to show that each bound check rejects
// NaN rather than letting it through.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// Short names for the two failures the rows expect: a failed approximate comparison, or a failed
// plain expect of a bool.
constexpr const runner::Failure* approx = &runner::TestExpectedApproxEqAbs;
constexpr const runner::Failure* unexpected = &runner::TestUnexpectedResult;

// A model function that gives `value` whatever it is asked.
template <typename Value>
auto always(Value value) {
  // The generic variadic lambda ignores any arguments, so one helper fits every behaviour slot
  // whose result `value` converts to, whatever that slot's parameters are.
  return [value](const auto&...) { return value; };
}

// Builds a projective-optics fault that keeps kappa_phi at the configuration's eps_chi /
// eps_omega. The first comparison then still passes, and only the n_null_abs or delta_opt bound
// under test can fail.
auto optics(double n_null_abs, double delta_opt) {
  return [n_null_abs, delta_opt](NullFluidConfig cfg) {
    // In the rows that use this helper, the first comparison is recorded with 0.42857142857142855
    // on both sides, which is the honest value.
    return ProjectiveOptics{.kappa_phi = cfg.eps_chi / cfg.eps_omega,
                            .n_null_abs = n_null_abs,
                            .lambda_phi = 0.0,
                            .delta_opt = delta_opt};
  };
}

// The literal configuration of the custom-parameters check.
NullFluidConfig customConfig() {
  // Must match the values written in the custom-parameters check field for field. The row that
  // swaps eps_chi relies on everything else being identical, and custom_d0 below spells out the
  // same nine values.
  return {.theta_crit_deg = 80.0,
          .delta_deg = 10.0,
          .n_omega = 1.5,
          .eps_omega = 3.0,
          .eps_chi = 1.2,
          .c_light = 300000000.0,
          .f_phi = 2000000000000.0,
          .d_k = 0.01,
          .kappa = 5.0};
}

// The custom-parameters check's call of d0 on that configuration.
constexpr const char* custom_d0 = "config{80, 10, 1.5, 3, 1.2, 3e+08, 2e+12, 0.01, 5}.d0()";

// The honest fake's sum of squares at each point of the circle at 80 degrees.
constexpr double honest_norms[12] = {0.9999999999999999,
                                     1.0,
                                     1.0,
                                     0.9999999999999999,
                                     0.9999999999999998,
                                     1.0,
                                     0.9999999999999999,
                                     1.0,
                                     0.9999999999999999,
                                     0.9999999999999999,
                                     1.0,
                                     0.9999999999999999};

// The all-on-S³ check's record up to point `last_k`, each sum the honest
// fake's but the last, which is `last_norm` when given.
std::vector<std::string> circleLog(unsigned last_k, std::string_view last_norm = {}) {
  // Each point adds two entries: the model call, then the comparison. The norm is passed as
  // expected, with 1 and 1e-10 following it.
  std::vector<std::string> calls;
  // Covers points 0 to last_k inclusive, so circleLog(11) gives all twelve points and 24 entries,
  // and circleLog(3, ...) gives eight.
  for (unsigned k = 0; k <= last_k; ++k) {
    char honest[32];
    // std::to_chars without a format gives the shortest text that round-trips. For example,
    // 0.9999999999999999 prints as itself and 1.0 prints as "1", matching how the fake writes its
    // records. 32 chars is more than any double needs in that form.
    const auto end = std::to_chars(honest, honest + sizeof honest, honest_norms[k]).ptr;
    // Only the final point takes the override, and only when one is given. An empty `last_norm`
    // keeps the honest sum, which is what the all-honest log uses.
    const std::string norm =
        k == last_k && !last_norm.empty() ? std::string(last_norm) : std::string(honest, end);
    // The 12 and 80 are the point count and angle that the check passes, spelt as the fake records
    // integers and whole doubles.
    calls.push_back("circlePoint(" + std::to_string(k) + ", 12, 80)");
    calls.push_back("expectApproxEqAbs(" + norm + ", 1, 1e-10)");
  }
  // The log stops at last_k because the check returns at the first failed comparison, so later
  // points are never asked for.
  return calls;
}

// One row per case: the check, taken by its position in the shipped table
// (or a step of it handed values of the row's own), what the case is, the
// fault the fake model shows it, the failure and the exact stderr, and
// everything the check called: each model call and each approximate
// comparison, with its arguments bit for bit and its three values in the
// order passed. A strict bound is met at the bound itself (which must fail)
// and one double inside it (which must pass); a tolerance one double past
// it. Each position has a row with the honest fake, which pins every literal
// the check passes. A failing row's text names the comparison it is meant
// to stop at, counted from 1 in the check's source: a failed expect(bool)
// does not say which it was, so only the calls show how far the check got.
struct Row {
  // Index into test_functions. The test asserts it is in range before using it, and label() prints
  // "no such check" for a bad one.
  std::size_t position;
  // Free text, used both in the gtest case name and when gtest prints the parameter.
  const char* what;
  // A plain function pointer, so every fault lambda must capture nothing. It runs after
  // fake_model::reset(), so it only has to set the slots it changes.
  void (*fault)() = nullptr;
  // Lets a row run the check logic on a configuration of its own. Row 5 uses this to move a ratio
  // that the check computes itself.
  runner::CheckFn body = nullptr;  // when null, the table's function
  // Null means the check must succeed. The test compares names, so the expected side is "success"
  // in that case.
  const runner::Failure* failure = nullptr;
  // Compared byte for byte with captured stderr. Rows that set nothing expect no output at all,
  // which includes every `unexpected` row, because a failed expect(bool) writes nothing.
  std::string_view message;
  // The exact sequence fake_model::calls must hold after the run, both model calls and
  // comparisons, with doubles printed in full.
  std::vector<std::string> calls;
};

// A function-local static, so the table is built once, on first use by INSTANTIATE_TEST_SUITE_P,
// and after fake_model exists.
const std::vector<Row>& rows() {
  // Rows are grouped by check position, and each group starts with its honest row. The honest row
  // pins every literal the check passes, so a fault row differs from it only where the fault acts.
  static const std::vector<Row> table = {
      // 0: zero below the critical angle.
      {.position = 0,
       .what = "honest",
       .calls = {"nullFluidDensityExact(80, 85)", "expectApproxEqAbs(0, 0, 1e-10)",
                 "nullFluidDensityExact(85, 85)", "expectApproxEqAbs(0, 0, 1e-10)"}},
      {.position = 0,
       .what = "density 1e-9 at 80; 85 never computed, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(1e-9); },
       .failure = approx,
       .message = "actual 0e0, not within absolute tolerance 1e-10 of expected 1e-9\n",
       .calls = {"nullFluidDensityExact(80, 85)", "expectApproxEqAbs(1e-09, 0, 1e-10)"}},
      {.position = 0,
       .what = "density at 80 one double past the tolerance, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(1.0000000000000002e-10); },
       .failure = approx,
       .message = "actual 0e0, not within absolute tolerance 1e-10 of expected 1.0000000000000002e-10\n",
       .calls = {"nullFluidDensityExact(80, 85)", "expectApproxEqAbs(1.0000000000000002e-10, 0, 1e-10)"}},
      {.position = 0,
       .what = "density at 85 one double past the tolerance, meant to fail at comparison 2",
       .fault =
           [] {
             // Only the call at 85 is off, so the first comparison at 80 passes and the failure
             // lands on the second.
             behaviour.density_exact = [](double theta, double) {
               // 1.0000000000000002e-10 is one double above 1e-10. Compared against 0, it is just
               // past the tolerance, which shows the tolerance is not widened.
               return theta == 85.0 ? 1.0000000000000002e-10 : 0.0;
             };
           },
       .failure = approx,
       .message = "actual 0e0, not within absolute tolerance 1e-10 of expected 1.0000000000000002e-10\n",
       .calls = {"nullFluidDensityExact(80, 85)", "expectApproxEqAbs(0, 0, 1e-10)",
                 "nullFluidDensityExact(85, 85)", "expectApproxEqAbs(1.0000000000000002e-10, 0, 1e-10)"}},

      // 1: sin² at 90 degrees; the computed density is passed as expected.
      {.position = 1,
       .what = "honest",
       .calls = {"nullFluidDensityExact(90, 85)",
                 "expectApproxEqAbs(0.007596123493895969, 0.007596123493895969, 1e-10)"}},
      {.position = 1,
       .what = "zero density, the reference named as actual, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(0.0); },
       .failure = approx,
       .message = "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected 0e0\n",
       .calls = {"nullFluidDensityExact(90, 85)", "expectApproxEqAbs(0, 0.007596123493895969, 1e-10)"}},
      {.position = 1,
       .what = "density one double past the tolerance, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(0.0075961235938959695); },
       .failure = approx,
       .message = "actual 7.596123493895969e-3, not within absolute tolerance 1e-10 of expected "
                  "7.5961235938959695e-3\n",
       .calls = {"nullFluidDensityExact(90, 85)",
                 "expectApproxEqAbs(0.0075961235938959695, 0.007596123493895969, 1e-10)"}},

      // 2: rises strictly from 86 to 87 to 88.
      {.position = 2,
       .what = "honest",
       .calls = {"nullFluidDensityExact(86, 85)", "nullFluidDensityExact(87, 85)",
                 "nullFluidDensityExact(88, 85)"}},
      {.position = 2,
       .what =
           "flat from 86 to 87; all three computed before the first expect, meant to fail at comparison 1",
       .fault =
           [] {
             // All densities below 87.5 are equal, so the values at 86 and 87 tie. A strict rise
             // then fails on its first test, even though 88 returns 1.0.
             behaviour.density_exact = [](double theta, double) {
               // Because the check computes all three densities before any expect, the call record
               // is the same as the honest one. Only the failure name tells this row apart.
               return theta < 87.5 ? 3.0458649045213493e-4 : 1.0;
             };
           },
       .failure = unexpected,
       .calls = {"nullFluidDensityExact(86, 85)", "nullFluidDensityExact(87, 85)",
                 "nullFluidDensityExact(88, 85)"}},
      {.position = 2,
       .what = "rises to 87, flat from 87 to 88, meant to fail at comparison 2",
       .fault =
           [] {
             // Here 86 is lower and 87 and 88 tie, so the first strict test passes and the second
             // fails. The call record still matches the honest one.
             behaviour.density_exact = [](double theta, double) {
               // 1.217974870087876e-3 serves as a level for both 87 and 88. The tie is what
               // matters, not the value.
               return theta < 86.5 ? 3.0458649045213493e-4 : 1.217974870087876e-3;
             };
           },
       .failure = unexpected,
       .calls = {"nullFluidDensityExact(86, 85)", "nullFluidDensityExact(87, 85)",
                 "nullFluidDensityExact(88, 85)"}},

      // 3: small-angle within two per cent of the exact density.
      {.position = 3,
       .what = "honest",
       .calls = {"nullFluidDensityExact(85.5, 85)", "nullFluidDensitySmallAngle(85.5, 85)",
                 "expectApproxEqAbs(7.615242180438042e-05, 7.615435494667714e-05, 1.5230484360876084e-06)"}},
      {.position = 3,
       .what = "small-angle far off, meant to fail at comparison 1",
       .fault = [] { behaviour.density_small_angle = always(1e-4); },
       .failure = approx,
       .message = "actual 1e-4, not within absolute tolerance 1.5230484360876084e-6 of expected "
                  "7.615242180438042e-5\n",
       .calls = {"nullFluidDensityExact(85.5, 85)", "nullFluidDensitySmallAngle(85.5, 85)",
                 "expectApproxEqAbs(7.615242180438042e-05, 1e-04, 1.5230484360876084e-06)"}},
      {.position = 3,
       .what = "small-angle one double past two per cent, meant to fail at comparison 1",
       .fault = [] { behaviour.density_small_angle = always(7.767547024046803e-05); },
       .failure = approx,
       .message =
           "actual 7.767547024046803e-5, not within absolute tolerance 1.5230484360876084e-6 of expected "
           "7.615242180438042e-5\n",
       .calls = {"nullFluidDensityExact(85.5, 85)", "nullFluidDensitySmallAngle(85.5, 85)",
                 "expectApproxEqAbs(7.615242180438042e-05, 7.767547024046803e-05, 1.5230484360876084e-06)"}},

      // 4: strictly positive at 90 degrees.
      {.position = 4, .what = "honest", .calls = {"nullFluidDensityExact(90, 85)"}},
      {.position = 4,
       .what = "density 0.0, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(0.0); },
       .failure = unexpected,
       .calls = {"nullFluidDensityExact(90, 85)"}},
      {.position = 4,
       .what = "NaN density, meant to fail at comparison 1",
       .fault = [] { behaviour.density_exact = always(nan); },
       .failure = unexpected,
       .calls = {"nullFluidDensityExact(90, 85)"}},
      {.position = 4,
       .what = "the least positive density passes",
       .fault = [] { behaviour.density_exact = always(5e-324); },
       .calls = {"nullFluidDensityExact(90, 85)"}},

      // 5: a configuration of the check's own; its ratio is divided in the
      // check, so only a configuration handed in moves it.
      {.position = 5,
       .what = "honest",
       .calls = {"expectApproxEqAbs(0.39999999999999997, 0.4, 1e-10)", custom_d0,
                 "expectApproxEqAbs(0.006666666666666667, 0.006666666666666667, 1e-15)"}},
      {.position = 5,
       .what = "ratio one double past the tolerance, meant to fail at comparison 1",
       .body =
           [] {
             // Starts from the exact literals the check uses, so that only eps_chi differs from
             // the honest run.
             NullFluidConfig cfg = customConfig();
             // Gives eps_chi / eps_omega = 0.4000000001000001, which is 1.000001e-10 from 0.4, one
             // double past the 1e-10 tolerance. The check stops before calling d0, so the log
             // holds one entry.
             cfg.eps_chi = 1.2000000003000002;
             // The check computes its ratio from the configuration rather than from the model, so
             // a fault on the fake cannot move it. That is why this row needs a body of its own.
             return configCustomParametersOf(cfg);
           },
       .failure = approx,
       .message = "actual 4e-1, not within absolute tolerance 1e-10 of expected 4.000000001000001e-1\n",
       .calls = {"expectApproxEqAbs(0.4000000001000001, 0.4, 1e-10)"}},
      {.position = 5,
       .what = "d0 one double past the tolerance, meant to fail at comparison 2",
       .fault = [] { behaviour.d0 = always(0.006666666666667667); },
       .failure = approx,
       .message = "actual 6.666666666666667e-3, not within absolute tolerance 1e-15 of expected "
                  "6.666666666667667e-3\n",
       .calls = {"expectApproxEqAbs(0.39999999999999997, 0.4, 1e-10)", custom_d0,
                 "expectApproxEqAbs(0.006666666666667667, 0.006666666666666667, 1e-15)"}},

      // 6: kappa_phi by value, then n_null_abs in (1, 2) and delta_opt in (1e-6, 0.001).
      {.position = 6,
       .what = "honest",
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "wrong kappa_phi, the literal named as actual, meant to fail at comparison 1",
       .fault =
           [] {
             // Both bounds stay inside their ranges here (1.5 and 1e-5), so only the kappa_phi
             // comparison can fail. The 0.5 shows up as the expected value.
             behaviour.projective_optics = [](NullFluidConfig) {
               return ProjectiveOptics{
                   .kappa_phi = 0.5, .n_null_abs = 1.5, .lambda_phi = 0.0, .delta_opt = 1e-5};
             };
           },
       .failure = approx,
       .message = "actual 4.2857142857142855e-1, not within absolute tolerance 1e-10 of expected 5e-1\n",
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.5, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "kappa_phi one double past the tolerance, meant to fail at comparison 1",
       .fault =
           [] {
             // 0.42857142867142856 is 1.0000000001e-10 from the honest 0.42857142857142855, just
             // past 1e-10.
             behaviour.projective_optics = [](NullFluidConfig) {
               return ProjectiveOptics{
                   .kappa_phi = 0.42857142867142856, .n_null_abs = 1.5, .lambda_phi = 0.0, .delta_opt = 1e-5};
             };
           },
       .failure = approx,
       .message = "actual 4.2857142857142855e-1, not within absolute tolerance 1e-10 of expected "
                  "4.2857142867142856e-1\n",
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142867142856, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "n_null_abs 1.0, meant to fail at comparison 2",
       .fault = [] { behaviour.projective_optics = optics(1.0, 1e-5); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "NaN n_null_abs, meant to fail at comparison 2",
       .fault = [] { behaviour.projective_optics = optics(nan, 1e-5); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "n_null_abs 2.0, meant to fail at comparison 3",
       .fault = [] { behaviour.projective_optics = optics(2.0, 1e-5); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "delta_opt 1e-6, meant to fail at comparison 4",
       .fault = [] { behaviour.projective_optics = optics(1.5, 1e-6); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "NaN delta_opt, meant to fail at comparison 4",
       .fault = [] { behaviour.projective_optics = optics(1.5, nan); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "delta_opt 0.001, meant to fail at comparison 5",
       .fault = [] { behaviour.projective_optics = optics(1.5, 0.001); },
       .failure = unexpected,
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "one double above both lower bounds passes",
       .fault = [] { behaviour.projective_optics = optics(1.0000000000000002, 1.0000000000000002e-06); },
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},
      {.position = 6,
       .what = "one double below both upper bounds passes",
       .fault = [] { behaviour.projective_optics = optics(1.9999999999999998, 0.0009999999999999998); },
       .calls = {"ProjectiveOptics::compute(defaults)",
                 "expectApproxEqAbs(0.42857142857142855, 0.42857142857142855, 1e-10)"}},

      // 7: above 1e10 at r = 0.
      {.position = 7, .what = "honest", .calls = {"operationalTimeSpectrum(0, defaults)"}},
      {.position = 7,
       .what = "exactly 1e10, meant to fail at comparison 1",
       .fault = [] { behaviour.time_spectrum = always(1e10); },
       .failure = unexpected,
       .calls = {"operationalTimeSpectrum(0, defaults)"}},
      {.position = 7,
       .what = "NaN, meant to fail at comparison 1",
       .fault = [] { behaviour.time_spectrum = always(nan); },
       .failure = unexpected,
       .calls = {"operationalTimeSpectrum(0, defaults)"}},
      {.position = 7,
       .what = "one double above 1e10 passes",
       .fault = [] { behaviour.time_spectrum = always(10000000000.000002); },
       .calls = {"operationalTimeSpectrum(0, defaults)"}},

      // 8: in (0, 1e10) at r = r_0.
      {.position = 8, .what = "honest", .calls = {"operationalTimeSpectrum(1, defaults)"}},
      {.position = 8,
       .what = "NaN, meant to fail at comparison 1",
       .fault = [] { behaviour.time_spectrum = always(nan); },
       .failure = unexpected,
       .calls = {"operationalTimeSpectrum(1, defaults)"}},
      {.position = 8,
       .what = "exactly 1e10, meant to fail at comparison 1",
       .fault = [] { behaviour.time_spectrum = always(1e10); },
       .failure = unexpected,
       .calls = {"operationalTimeSpectrum(1, defaults)"}},
      {.position = 8,
       .what = "exactly 0.0, meant to fail at comparison 2",
       .fault = [] { behaviour.time_spectrum = always(0.0); },
       .failure = unexpected,
       .calls = {"operationalTimeSpectrum(1, defaults)"}},
      {.position = 8,
       .what = "one double below 1e10 passes",
       .fault = [] { behaviour.time_spectrum = always(9999999999.999998); },
       .calls = {"operationalTimeSpectrum(1, defaults)"}},
      {.position = 8,
       .what = "the least positive double passes",
       .fault = [] { behaviour.time_spectrum = always(5e-324); },
       .calls = {"operationalTimeSpectrum(1, defaults)"}},

      // 9: levels 0 and 1 against d0 * 0.5 and d_k; the depth is passed as expected.
      {.position = 9,
       .what = "honest",
       .calls = {"immersionDepth(0, defaults)", "defaults.d0()",
                 "expectApproxEqAbs(0.006666666666666667, 0.006666666666666667, 1e-15)",
                 "immersionDepth(1, defaults)", "expectApproxEqAbs(0.02, 0.02, 1e-15)"}},
      {.position = 9,
       .what = "level-0 depth off; level 1 never computed, meant to fail at comparison 1",
       .fault = [] { behaviour.immersion_depth = always(7e-3); },
       .failure = approx,
       .message = "actual 6.666666666666667e-3, not within absolute tolerance 1e-15 of expected 7e-3\n",
       .calls = {"immersionDepth(0, defaults)", "defaults.d0()",
                 "expectApproxEqAbs(0.007, 0.006666666666666667, 1e-15)"}},
      {.position = 9,
       .what = "level-0 depth one double past the tolerance, meant to fail at comparison 1",
       .fault = [] { behaviour.immersion_depth = always(0.006666666666667667); },
       .failure = approx,
       .message = "actual 6.666666666666667e-3, not within absolute tolerance 1e-15 of expected "
                  "6.666666666667667e-3\n",
       .calls = {"immersionDepth(0, defaults)", "defaults.d0()",
                 "expectApproxEqAbs(0.006666666666667667, 0.006666666666666667, 1e-15)"}},
      {.position = 9,
       .what = "level-1 depth one double past the tolerance, meant to fail at comparison 2",
       .fault =
           [] {
             // Level 1 alone is moved past the tolerance, to 0.020000000000001003 against 0.02
             // with 1e-15. Level 0 falls through to a value computed from the configuration.
             behaviour.immersion_depth = [](std::uint32_t n, NullFluidConfig cfg) {
               // With the defaults, the call record shows this fallback giving
               // 0.006666666666666667, the same value d0() * 0.5 gives. The first comparison
               // therefore passes and the run reaches level 1.
               return n == 1 ? 0.020000000000001003 : cfg.d_k / 1.5 * 0.5;
             };
           },
       .failure = approx,
       .message = "actual 2e-2, not within absolute tolerance 1e-15 of expected 2.0000000000001003e-2\n",
       .calls = {"immersionDepth(0, defaults)", "defaults.d0()",
                 "expectApproxEqAbs(0.006666666666666667, 0.006666666666666667, 1e-15)",
                 "immersionDepth(1, defaults)", "expectApproxEqAbs(0.020000000000001003, 0.02, 1e-15)"}},

      // 10: each class by its own test, each classify just before its expect.
      {.position = 10,
       .what = "honest",
       .calls = {"defaults.classify(1, 0.1, 1)", "defaults.classify(-1, 1e-06, 1e+10)",
                 "defaults.classify(-1, 0.1, 10)"}},
      {.position = 10,
       .what = "alpha for the first input; no later classify, meant to fail at comparison 1",
       .fault = [] { behaviour.classify = [](const auto&...) { return SpectralClass::alpha; }; },
       .failure = unexpected,
       .calls = {"defaults.classify(1, 0.1, 1)"}},
      {.position = 10,
       .what = "the tau test before the width test, meant to fail at comparison 2",
       .fault =
           [] {
             // The honest order is assumed to be energy, then width, then tau. This fake tests tau
             // before width.
             behaviour.classify = [](const SpectralClassConfig& sc, double energy, double gamma_width,
                                     double tau) {
               // The first input (energy 1) is above the energy threshold under either order, so
               // it still classifies as the honest one does and the check reaches the second
               // input.
               if (energy > sc.energy_threshold) return SpectralClass::gamma;
               // The second input has a width of 1e-6 and a tau of 1e10, so testing tau first
               // sends it to beta. Its expect fails, and the third classify is never made.
               if (tau > sc.tau_threshold) return SpectralClass::beta;
               if (gamma_width < sc.gamma_threshold) return SpectralClass::alpha;
               // Anything that matches no test falls back to gamma here. No input in this check
               // depends on that choice alone.
               return SpectralClass::gamma;
             };
           },
       .failure = unexpected,
       .calls = {"defaults.classify(1, 0.1, 1)", "defaults.classify(-1, 1e-06, 1e+10)"}},
      {.position = 10,
       .what = "no tau test, meant to fail at comparison 3",
       .fault =
           [] {
             // Drops the tau test entirely. The first two inputs are decided by energy or width
             // and pass, and the third, which only tau could tell apart, comes back gamma.
             behaviour.classify = [](const SpectralClassConfig& sc, double energy, double gamma_width,
                                     double) {
               if (energy > sc.energy_threshold) return SpectralClass::gamma;
               if (gamma_width < sc.gamma_threshold) return SpectralClass::alpha;
               return SpectralClass::gamma;
             };
           },
       .failure = unexpected,
       .calls = {"defaults.classify(1, 0.1, 1)", "defaults.classify(-1, 1e-06, 1e+10)",
                 "defaults.classify(-1, 0.1, 10)"}},

      // 11: above 0.9 at low gamma_coll.
      {.position = 11, .what = "honest", .calls = {"mirror{1e+15, 1e+06, 1e+15}.reflectivity()"}},
      {.position = 11,
       .what = "exactly 0.9, meant to fail at comparison 1",
       .fault = [] { behaviour.reflectivity = always(0.9); },
       .failure = unexpected,
       .calls = {"mirror{1e+15, 1e+06, 1e+15}.reflectivity()"}},
      {.position = 11,
       .what = "NaN, meant to fail at comparison 1",
       .fault = [] { behaviour.reflectivity = always(nan); },
       .failure = unexpected,
       .calls = {"mirror{1e+15, 1e+06, 1e+15}.reflectivity()"}},
      {.position = 11,
       .what = "one double above 0.9 passes",
       .fault = [] { behaviour.reflectivity = always(0.9000000000000001); },
       .calls = {"mirror{1e+15, 1e+06, 1e+15}.reflectivity()"}},

      // 12: below 1.0 at high gamma_coll.
      {.position = 12, .what = "honest", .calls = {"mirror{1e+15, 1e+15, 1e+15}.reflectivity()"}},
      {.position = 12,
       .what = "exactly 1.0, meant to fail at comparison 1",
       .fault = [] { behaviour.reflectivity = always(1.0); },
       .failure = unexpected,
       .calls = {"mirror{1e+15, 1e+15, 1e+15}.reflectivity()"}},
      {.position = 12,
       .what = "NaN, meant to fail at comparison 1",
       .fault = [] { behaviour.reflectivity = always(nan); },
       .failure = unexpected,
       .calls = {"mirror{1e+15, 1e+15, 1e+15}.reflectivity()"}},
      {.position = 12,
       .what = "one double below 1.0 passes",
       .fault = [] { behaviour.reflectivity = always(0.9999999999999999); },
       .calls = {"mirror{1e+15, 1e+15, 1e+15}.reflectivity()"}},

      // 13: element_B at risk, element_A not, each asked just before its
      // expect; a rule that always gives the same answer fails one of the two.
      {.position = 13, .what = "honest", .calls = {"element_B.cnedRisk()", "element_A.cnedRisk()"}},
      {.position = 13,
       .what = "B at risk, A not, by name alone",
       .fault =
           [] { behaviour.species_risk = [](const ChemicalSpecies& s) { return s.name == "element_B"; }; },
       .calls = {"element_B.cnedRisk()", "element_A.cnedRisk()"}},
      {.position = 13,
       .what = "always false; A never asked, meant to fail at comparison 1",
       .fault = [] { behaviour.species_risk = always(false); },
       .failure = unexpected,
       .calls = {"element_B.cnedRisk()"}},
      {.position = 13,
       .what = "the two swapped, meant to fail at comparison 1",
       .fault =
           [] { behaviour.species_risk = [](const ChemicalSpecies& s) { return s.name == "element_A"; }; },
       .failure = unexpected,
       .calls = {"element_B.cnedRisk()"}},
      {.position = 13,
       .what = "always true, meant to fail at comparison 2",
       .fault = [] { behaviour.species_risk = always(true); },
       .failure = unexpected,
       .calls = {"element_B.cnedRisk()", "element_A.cnedRisk()"}},

      // 14: the information time in (1e-9, 1e-5), then the zone's own risk.
      {.position = 14,
       .what = "honest",
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)", "zone{defaults, 0.5, 4, 5}.cnedRisk()"}},
      {.position = 14,
       .what = "exactly 1e-9, meant to fail at comparison 1",
       .fault = [] { behaviour.info_time = always(1e-9); },
       .failure = unexpected,
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)"}},
      {.position = 14,
       .what = "NaN, meant to fail at comparison 1",
       .fault = [] { behaviour.info_time = always(nan); },
       .failure = unexpected,
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)"}},
      {.position = 14,
       .what = "exactly 1e-5, meant to fail at comparison 2",
       .fault = [] { behaviour.info_time = always(1e-5); },
       .failure = unexpected,
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)"}},
      {.position = 14,
       .what = "no risk, as sigma_e at the threshold would give, meant to fail at comparison 3",
       .fault = [] { behaviour.zone_risk = always(false); },
       .failure = unexpected,
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)", "zone{defaults, 0.5, 4, 5}.cnedRisk()"}},
      {.position = 14,
       .what = "one double above 1e-9 passes",
       .fault = [] { behaviour.info_time = always(1.0000000000000003e-09); },
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)", "zone{defaults, 0.5, 4, 5}.cnedRisk()"}},
      {.position = 14,
       .what = "one double below 1e-5 passes",
       .fault = [] { behaviour.info_time = always(9.999999999999999e-06); },
       .calls = {"zone{defaults, 0.5, 4, 5}.infoTime(100)", "zone{defaults, 0.5, 4, 5}.cnedRisk()"}},

      // 15: twelve points on S³, each call just after the comparison before it.
      {.position = 15, .what = "honest", .calls = circleLog(11)},
      {.position = 15,
       .what = "a point off the sphere at k = 3; no later k tried, meant to fail at comparison 1",
       .fault =
           [] {
             // Only point 3 is off. Its squares sum to 2, so comparison 1 for that point fails,
             // and the log is the honest one up to k = 3 with "2" as the last norm.
             behaviour.circle_point = [](std::uint32_t k, std::uint32_t n, double theta_deg) {
               // The other points come from the honest fake, so earlier points record their usual
               // sums and the check gets as far as k = 3.
               return k == 3 ? std::array<double, 4>{1.0, 1.0, 0.0, 0.0}
                             : fake_model::honest().circle_point(k, n, theta_deg);
             };
           },
       .failure = approx,
       .message = "actual 1e0, not within absolute tolerance 1e-10 of expected 2e0\n",
       .calls = circleLog(3, "2")},
      {.position = 15,
       .what = "the last point one double past the tolerance, meant to fail at comparison 1",
       .fault =
           [] {
             // Squares that add up exactly: 1 + (2² + 220² + 634²) / 2^52.
             behaviour.circle_point = [](std::uint32_t k, std::uint32_t n, double theta_deg) {
               // 2² + 220² + 634² = 450360, and 450360 / 2^52 is about 1.00000008e-10. Each term
               // is an exact power-of-two multiple, so the sum is 1 plus a little over 1e-10,
               // which prints as 1.0000000001 and fails the 1e-10 tolerance.
               return k == 11 ? std::array<double, 4>{1.0, 2 * 0x1p-26, 220 * 0x1p-26, 634 * 0x1p-26}
                              : fake_model::honest().circle_point(k, n, theta_deg);
             };
           },
       .failure = approx,
       .message = "actual 1e0, not within absolute tolerance 1e-10 of expected 1.0000000001e0\n",
       .calls = circleLog(11, "1.0000000001")},

      // 16: the fourth component against cos 70; the component is passed as expected.
      {.position = 16,
       .what = "honest",
       .calls = {"circlePoint(0, 8, 70)",
                 "expectApproxEqAbs(0.3420201433256688, 0.3420201433256688, 1e-10)"}},
      {.position = 16,
       .what = "wrong fourth component, cos 70 named as actual, meant to fail at comparison 1",
       .fault =
           [] {
             // Only the fourth component matters to the check. 0.5 is far from cos 70, and it
             // shows up as the expected value while cos 70 is the actual.
             behaviour.circle_point = [](std::uint32_t, std::uint32_t, double) {
               return std::array<double, 4>{0.9396926207859083, 0.0, 0.0, 0.5};
             };
           },
       .failure = approx,
       .message = "actual 3.420201433256688e-1, not within absolute tolerance 1e-10 of expected 5e-1\n",
       .calls = {"circlePoint(0, 8, 70)", "expectApproxEqAbs(0.5, 0.3420201433256688, 1e-10)"}},
      {.position = 16,
       .what = "fourth component one double past the tolerance, meant to fail at comparison 1",
       .fault =
           [] {
             // 0.34202014342566883 is 1.0000000003e-10 from the honest 0.3420201433256688, just
             // past 1e-10.
             behaviour.circle_point = [](std::uint32_t, std::uint32_t, double) {
               return std::array<double, 4>{0.9396926207859083, 0.0, 0.0, 0.34202014342566883};
             };
           },
       .failure = approx,
       .message = "actual 3.420201433256688e-1, not within absolute tolerance 1e-10 of expected "
                  "3.4202014342566883e-1\n",
       .calls = {"circlePoint(0, 8, 70)",
                 "expectApproxEqAbs(0.34202014342566883, 0.3420201433256688, 1e-10)"}},
  };
  // Returned by reference. The parameter generator copies the rows, and no row's function pointer
  // depends on the vector's storage.
  return table;
}

// The check's name past the table's prefix, and what the row is.
std::string label(const Row& row) {
  // Used when the position is out of range, so that printing a bad row's name cannot index past
  // the table. The test itself then fails on its ASSERT_LT.
  std::string_view check = "no such check";
  if (row.position < test_functions.size()) check = test_functions[row.position].name;
  constexpr std::string_view table_prefix = "nuvrel_null_fluid.test.";
  // Strips the prefix only when it is there. For example, "nuvrel_null_fluid.test.x" becomes "x",
  // and a name without the prefix is kept whole.
  if (check.starts_with(table_prefix)) check.remove_prefix(table_prefix.size());
  return std::string(check) + ": " + row.what;
}

// gtest finds this by argument-dependent lookup in the same namespace as Row, so failure messages
// show the label instead of a byte dump of the struct.
void PrintTo(const Row& row, std::ostream* os) { *os << label(row); }

// The case's name: its row's number and its label, the label's symbols
// spelt out first.
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  // Each symbol is matched as its UTF-8 bytes, and its replacement is plain ASCII.
  constexpr std::pair<std::string_view, std::string_view> spelt[] = {
      {"\u03b8", "theta"}, {"\u00b2", "2"}, {"\u00b3", "3"}, {"\u00b0", " deg"}, {"\u2205", "null"}};
  std::string text = label(info.param);
  for (const auto& [symbol, letters] : spelt) {
    // Searching again from the start after each replacement is enough. No replacement text
    // contains a symbol, so the loop ends once every occurrence is gone.
    for (std::size_t at; (at = text.find(symbol)) != std::string::npos;)
      text.replace(at, symbol.size(), letters);
  }
  // The row's index goes into the name, so rows whose labels coincide still get distinct case
  // names.
  return test_support::caseName(info.index, text);
}

// Rows with no fault depend on the fake being honest, so resetting on both sides keeps one row's
// fault from reaching the next case, or any other test in the binary.
class CheckFaultTest : public ::testing::TestWithParam<Row> {
 protected:
  // Also clears fake_model::calls, so the recorded log holds only this check's calls.
  void SetUp() override { fake_model::reset(); }
  // Restores the fake even when an assertion fails partway through the test.
  void TearDown() override { fake_model::reset(); }
};

// Checks the outcome, the stderr and the call log independently. A mismatch in one still reports
// the other two.
TEST_P(CheckFaultTest, EndsAsItsRowSays) {
  const Row& row = GetParam();
  // Stops this case before test_functions is indexed with a bad position.
  ASSERT_LT(row.position, test_functions.size());
  // The fault runs after SetUp's reset and before the check, so it changes only the slots it sets.
  if (row.fault != nullptr) row.fault();
  // The row's own body replaces the table's function only when one is given. Otherwise the shipped
  // check runs unchanged.
  const runner::CheckFn check = row.body != nullptr ? row.body : test_functions[row.position].func;
  runner::Status status;
  // Status is assigned inside the lambda, which captures by reference, so it holds the check's
  // result once the capture returns. Whatever the check writes to stderr goes into `err` and not
  // onto the terminal.
  const std::string err = test_support::captureStderr([&] { status = check(); });
  // Compares names rather than pointers, so a mismatch prints readable text on both sides. A
  // passing status maps to "success" in the same way as a row with no failure.
  EXPECT_EQ(row.failure != nullptr ? row.failure->name : "success",
            status.ok() ? "success" : status.failure()->name);
  // Exact equality: the expected message includes its trailing newline.
  EXPECT_EQ(row.message, err);
  // Covers both how far the check got and the values it passed. For `unexpected` rows, this log is
  // the only evidence of which comparison failed.
  EXPECT_EQ(row.calls, fake_model::calls);
}

// One case per row, named by rowName, under the instance prefix Cases.
INSTANTIATE_TEST_SUITE_P(Cases, CheckFaultTest, ::testing::ValuesIn(rows()), rowName);

}  // namespace
}  // namespace nuvrel_null_fluid::checks
