#include <gtest/gtest.h>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

TEST(BlackMirrorOpticsTest, DielectricAndReflectivityBitForBit) {
  struct Case {
    const char* name;
    BlackMirrorOptics mirror;
    double re, im, reflectivity;
  } const cases[] = {
      // gamma_coll^2 is lost against omega^2, and re comes out exactly 0.
      {"low gamma_coll", {1e15, 1e6, 1e15}, 0.0, 9.999999999999999e-10, 0.9998735168932136},
      {"high gamma_coll", {1e15, 1e15, 1e15}, 0.5, 0.5, 0.007469666729509576},
      {"omega zero meets the guard", {1e15, 1e6, 0.0}, 1.0, 0.0, 0.0},
      {"dielectric value zero", {1.0, 0.0, 1.0}, 0.0, 0.0, 1.0},
      {"negative real part", {2.0, 0.0, 1.0}, -3.0, 0.0, 0.07179676972449082},
      {"omega -0 meets the guard", {1e15, 1e6, -0.0}, 1.0, 0.0, 0.0},
      {"guard ignores omega_p", {nan, 1e6, 0.0}, 1.0, 0.0, 0.0},
      {"large but finite gamma_coll squared", {1.0, 1e154, 0.0}, 1.0, 0.0, 0.0},
      // 0 times an infinite or NaN sum is NaN, which the guard lets through.
      {"gamma_coll squared overflows", {1.0, 1e200, 0.0}, nan, nan, nan},
      {"infinite gamma_coll at omega 0", {1.0, inf, 0.0}, nan, nan, nan},
      {"NaN gamma_coll at omega 0", {1.0, nan, 0.0}, nan, nan, nan},
      // denom exactly 1e-30 is not below the bound; the next double down is.
      {"denom at the bound", {1.0, 1.0, 1e-30}, 0.0, 9.999999999999999e+29, 0.999999999999996},
      {"denom just below the bound", {1.0, 1.0, 9.999999999999999e-31}, 1.0, 0.0, 0.0},
      {"negative omega: magnitude guards, sign reaches im",
       {1e15, 1e6, -1e15},
       0.0,
       -9.999999999999999e-10,
       0.9998735168932136},
      {"NaN omega", {1e15, 1e6, nan}, nan, nan, nan},
      {"NaN gamma_coll", {1e15, nan, 1e15}, nan, nan, nan},
      {"NaN omega_p", {nan, 1e6, 1e15}, nan, nan, nan},
      {"infinite omega", {1e15, 1e6, inf}, nan, 0.0, nan},
      {"infinite omega_p", {inf, 1e6, 1e15}, -inf, inf, nan},
      {"infinite gamma_coll", {1e15, inf, 1e15}, 1.0, nan, nan},
      // The modulus is not rescaled: re * re overflows.
      {"modulus overflows", {1e150, 0.0, 1.0}, -9.999999999999999e+299, 0.0, nan},
      // w * w + gc * gc fused either way round gives re -0.35135135135135154.
      {"denom's sum of squares unfused",
       {1e15, 5e14, 7e14},
       -0.3513513513513511,
       0.9652509652509652,
       4.5039119287883824e-05},
      // denom is exact here; re * re + im * im fused either way round gives
      // a reflectivity of 0.4842331884521454.
      {"modulus's sum of squares unfused",
       {21.8, 4.0, 3.0},
       -18.0096,
       25.346133333333334,
       0.48423318845214525},
      // wp2 * w * (1 / denom) would give re 0.009900990099009688.
      {"re a true quotient", {1e15, 1e15, 1e14}, 0.009900990099009799, 9.900990099009903, 0.2679877672225614},
  };
  for (const auto& c : cases) {
    const auto eps = c.mirror.dielectric();
    EXPECT_TRUE(sameBits(c.re, eps.re)) << c.name;
    EXPECT_TRUE(sameBits(c.im, eps.im)) << c.name;
    EXPECT_TRUE(sameBits(c.reflectivity, c.mirror.reflectivity())) << c.name;
  }
}

}  // namespace
}  // namespace nuvrel_null_fluid
