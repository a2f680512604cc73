#include "nuvrel_null_fluid/zone.hpp"

namespace nuvrel_null_fluid {

// A quotient by the finished speed: L * sqrt(n_omega) / c_light would
// differ in the last bit for some lengths.
double NullFluidZone::infoTime(double L) const {
  const double speed = cfg.cPhi();
  return L / speed;
}

}  // namespace nuvrel_null_fluid
