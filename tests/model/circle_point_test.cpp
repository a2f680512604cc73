#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "bits.hpp"
#include "nuvrel_null_fluid/model.hpp"

namespace nuvrel_null_fluid {
namespace {

using test_support::inf;
using test_support::nan;
using test_support::sameBits;

constexpr std::uint32_t top = 4294967295;
constexpr double ct_80 = 0.17364817766693041;
constexpr double ct_90 = 6.123233995736766e-17;

struct Case {
  const char* name;
  std::uint32_t k, n;
  double theta_deg;
  std::array<double, 4> point;
};

void expectPoints(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    const auto p = circlePoint(c.k, c.n, c.theta_deg);
    for (int i = 0; i < 4; ++i) {
      EXPECT_TRUE(sameBits(c.point[i], p[i])) << c.name << ", component " << i;
    }
  }
}

TEST(CirclePointTest, TwelvePointsAt80Degrees) {
  expectPoints({
      {"k 0", 0, 12, 80.0, {0.984807753012208, 0.0, 0.0, ct_80}},
      {"k 1", 1, 12, 80.0, {0.8528685319524433, 0.49240387650610395, 0.0, ct_80}},
      {"k 2", 2, 12, 80.0, {0.4924038765061041, 0.8528685319524432, 0.0, ct_80}},
      {"k 3", 3, 12, 80.0, {6.030208312509488e-17, 0.984807753012208, 0.0, ct_80}},
      {"k 4", 4, 12, 80.0, {-0.4924038765061038, 0.8528685319524433, 0.0, ct_80}},
      // (2 pi k) / n: 2 pi / n first and then times k would give another azimuth.
      {"k 5", 5, 12, 80.0, {-0.8528685319524433, 0.49240387650610395, 0.0, ct_80}},
      {"k 6", 6, 12, 80.0, {-0.984807753012208, 1.2060416625018976e-16, 0.0, ct_80}},
      {"k 7", 7, 12, 80.0, {-0.8528685319524434, -0.49240387650610373, 0.0, ct_80}},
      {"k 8", 8, 12, 80.0, {-0.49240387650610445, -0.8528685319524429, 0.0, ct_80}},
      {"k 9", 9, 12, 80.0, {-1.8090624937528466e-16, -0.984807753012208, 0.0, ct_80}},
      {"k 10", 10, 12, 80.0, {0.4924038765061041, -0.8528685319524432, 0.0, ct_80}},
      {"k 11", 11, 12, 80.0, {0.8528685319524429, -0.49240387650610445, 0.0, ct_80}},
  });
}

TEST(CirclePointTest, BitForBit) {
  expectPoints({
      {"eight at 70, k 0", 0, 8, 70.0, {0.9396926207859083, 0.0, 0.0, 0.3420201433256688}},
      {"eight at 70, k 1", 1, 8, 70.0, {0.6644630243886747, 0.6644630243886746, 0.0, 0.3420201433256688}},
      // k is not reduced modulo n.
      {"k = n", 12, 12, 80.0, {0.984807753012208, -2.412083325003795e-16, 0.0, ct_80}},
      {"k = n + 1", 13, 12, 80.0, {0.8528685319524432, 0.492403876506104, 0.0, ct_80}},
      {"largest k, n 1", top, 1, 80.0, {0.9848077530121876, 2.0060762828131568e-07, 0.0, ct_80}},
      // Both unsigned, exactly: the largest k and n give 2 pi as 12 of 12 does.
      {"largest k and n", top, top, 80.0, {0.984807753012208, -2.412083325003795e-16, 0.0, ct_80}},
      {"k 1 of the largest n", 1, top, 90.0, {1.0, 1.4629180796077717e-09, 0.0, ct_90}},
      // Just past pi; a signed k would land just before -pi, with the other sign.
      {"k 2^31 of the largest n",
       2147483648,
       top,
       80.0,
       {-0.984807753012208, -7.203462686798793e-10, 0.0, ct_80}},
      {"polar 90", 0, 4, 90.0, {1.0, 0.0, 0.0, ct_90}},
      // Signed zeros: st * sin(phi) with st negative, or st zero against a
      // negative cosine and sine of the azimuth.
      {"polar -90", 0, 12, -90.0, {-1.0, -0.0, 0.0, ct_90}},
      {"polar 0, k 0", 0, 4, 0.0, {0.0, 0.0, 0.0, 1.0}},
      {"polar 0, k 3 of 4", 3, 4, 0.0, {-0.0, -0.0, 0.0, 1.0}},
      // n 0: phi is 0/0 or k/0, and the sine and cosine of either are NaN.
      {"n 0, k 0", 0, 0, 80.0, {nan, nan, 0.0, ct_80}},
      {"n 0, k 5", 5, 0, 80.0, {nan, nan, 0.0, ct_80}},
      {"n 0, polar 0", 0, 0, 0.0, {nan, nan, 0.0, 1.0}},
      {"NaN polar", 1, 12, nan, {nan, nan, 0.0, nan}},
      {"+inf polar", 1, 12, inf, {nan, nan, 0.0, nan}},
      {"-inf polar", 1, 12, -inf, {nan, nan, 0.0, nan}},
  });
}

}  // namespace
}  // namespace nuvrel_null_fluid
