#pragma once

#include <string>
#include <vector>

// The shipped table's names in order, as a client must receive them.
inline const std::vector<std::string> kCheckNames = {
    "nuvrel_null_fluid.test.nullFluidDensityExact: zero below \u03b8_crit",
    "nuvrel_null_fluid.test.nullFluidDensityExact: sin\u00b2 at \u03b8 = 90\u00b0",
    "nuvrel_null_fluid.test.nullFluidDensityExact: increases monotonically",
    "nuvrel_null_fluid.test.nullFluidDensityExact vs small-angle: agree near \u03b8_crit",
    "nuvrel_null_fluid.test.nullFluidDensityExact: L_\u2205 is NOT nothing at \u03b8 = 90\u00b0",
    "nuvrel_null_fluid.test.NullFluidConfig: custom parameters",
    "nuvrel_null_fluid.test.ProjectiveOptics: compute values",
    "nuvrel_null_fluid.test.operationalTimeSpectrum: diverges at r=0",
    "nuvrel_null_fluid.test.operationalTimeSpectrum: finite at r=r_0",
    "nuvrel_null_fluid.test.immersionDepth: d_0*(n+0.5)",
    "nuvrel_null_fluid.test.SpectralClassConfig: classify",
    "nuvrel_null_fluid.test.BlackMirrorOptics: high reflectivity at low gamma_coll",
    "nuvrel_null_fluid.test.BlackMirrorOptics: lower reflectivity at high gamma_coll",
    "nuvrel_null_fluid.test.ChemicalSpecies: CNED risk",
    "nuvrel_null_fluid.test.NullFluidZone: info time",
    "nuvrel_null_fluid.test.circlePoint: all on S\u00b3",
    "nuvrel_null_fluid.test.circlePoint: custom N and \u03b8",
};
