/*
 * Defines the table that checks/table.hpp declares: seventeen entries, each a display name paired
 * with its check body from checks.hpp, in the header's group order. An entry's position in the
 * array is its check's index.
 */
#include "checks/table.hpp"

#include "checks.hpp"

namespace nuvrel_null_fluid::checks {

// The header's extern declaration, seen first, keeps this constexpr definition's linkage external;
// without that include the constant would be internal to this file and main's reference to it
// would not link. The size 17 must match the header's declaration.
constexpr std::array<runner::Entry, 17> test_functions{{
    {"nuvrel_null_fluid.test.nullFluidDensityExact: zero below θ_crit", densityZeroBelowThetaCrit},
    {"nuvrel_null_fluid.test.nullFluidDensityExact: sin² at θ = 90°", densitySinSquaredAt90},
    {"nuvrel_null_fluid.test.nullFluidDensityExact: increases monotonically", densityIncreasesMonotonically},
    {"nuvrel_null_fluid.test.nullFluidDensityExact vs small-angle: agree near θ_crit",
     densityAgreesWithSmallAngle},
    {"nuvrel_null_fluid.test.nullFluidDensityExact: L_∅ is NOT nothing at θ = 90°", densityNotNothingAt90},
    {"nuvrel_null_fluid.test.NullFluidConfig: custom parameters", configCustomParameters},
    {"nuvrel_null_fluid.test.ProjectiveOptics: compute values", projectiveOpticsComputeValues},
    {"nuvrel_null_fluid.test.operationalTimeSpectrum: diverges at r=0", timeSpectrumDivergesAtZero},
    {"nuvrel_null_fluid.test.operationalTimeSpectrum: finite at r=r_0", timeSpectrumFiniteAtR0},
    {"nuvrel_null_fluid.test.immersionDepth: d_0*(n+0.5)", immersionDepthHalfLevels},
    {"nuvrel_null_fluid.test.SpectralClassConfig: classify", spectralClassify},
    {"nuvrel_null_fluid.test.BlackMirrorOptics: high reflectivity at low gamma_coll",
     blackMirrorHighReflectivity},
    {"nuvrel_null_fluid.test.BlackMirrorOptics: lower reflectivity at high gamma_coll",
     blackMirrorLowerReflectivity},
    {"nuvrel_null_fluid.test.ChemicalSpecies: CNED risk", chemicalSpeciesCnedRisk},
    {"nuvrel_null_fluid.test.NullFluidZone: info time", zoneInfoTime},
    {"nuvrel_null_fluid.test.circlePoint: all on S³", circlePointAllOnS3},
    {"nuvrel_null_fluid.test.circlePoint: custom N and θ", circlePointCustomNAndTheta},
}};

}  // namespace nuvrel_null_fluid::checks
