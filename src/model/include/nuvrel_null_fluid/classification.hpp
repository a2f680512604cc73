#pragma once

#include <cstdint>

namespace nuvrel_null_fluid {

enum class SpectralClass : std::uint8_t { alpha = 0, beta = 1, gamma = 2 };

struct SpectralClassConfig {
  double gamma_threshold;
  double tau_threshold;
  double energy_threshold;

  static constexpr SpectralClassConfig initDefault() {
    return {.gamma_threshold = 0.001, .tau_threshold = 4.0, .energy_threshold = 0.0};
  }

  // The first test that holds decides: energy, then width, then tau; when
  // none holds the class is gamma.
  SpectralClass classify(double energy, double gamma_width, double tau) const;
};

}  // namespace nuvrel_null_fluid
